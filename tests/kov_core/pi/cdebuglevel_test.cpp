// The indentation guard works on the system's debug output for exactly its lifetime.
#include "kov_core/pi/cdebuglevel.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"

#include <gtest/gtest.h>
#include <string>

namespace {

/// Collects the text handed on by the system's debug output.
class cCaptureOut : public kpi::cAbstractOut {
public:
    void printChar(char c) override { text += c; }
    using kpi::cAbstractOut::indentionLevel;
    std::string text;
};

} // namespace

TEST(cDebugLevelTest, IndentsTheSystemOutputWhileItLives) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    cCaptureOut capture;
    out.link(&capture);
    {
        const cDebugLevel outer;
        EXPECT_EQ(capture.indentionLevel(), 1u);
        {
            const cDebugLevel inner;
            EXPECT_EQ(capture.indentionLevel(), 2u);
        }
        EXPECT_EQ(capture.indentionLevel(), 1u);
    }
    EXPECT_EQ(capture.indentionLevel(), 0u);
    out.link(nullptr);
}

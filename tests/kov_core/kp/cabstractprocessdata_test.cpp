// Process data: the fresh state, the flag transitions of restart, setFinished and cancel,
// the debug trail of restart, and copies.
#include "kov_core/kp/cabstractprocessdata.h"
#include "kov_core/kp/cbasicprocessdata.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kp::cAbstractProcess;
using kp::cBasicProcessData;

namespace {

/// Collects the lines written to the system's debug output as "<file>:<line>:<text>".
class cTaggedCapture : public kpi::cAbstractOut {
public:
    cTaggedCapture() { kpi::system().debugOut.link(this); }
    ~cTaggedCapture() override { kpi::system().debugOut.link(nullptr); }

    void printChar(char c) override {
        if (c == '\r')
            return;
        if (c != '\n') {
            mLine += c;
            return;
        }
        const char* file = debugFileName();
        lines.push_back(std::string(file ? file : "") + ":" + std::to_string(debugFileLine()) +
                        ":" + mLine);
        mLine.clear();
    }

    std::vector<std::string> lines;

private:
    std::string mLine;
};

struct Flags {
    bool running;
    bool finished;
    bool canceled;
};

void expectFlags(const kp::cAbstractProcessData& data, Flags expected) {
    EXPECT_EQ(data.isRunning(), expected.running);
    EXPECT_EQ(data.isFinished(), expected.finished);
    EXPECT_EQ(data.isCanceled(), expected.canceled);
}

} // namespace

TEST(cAbstractProcessDataTest, FreshDataIsFreeWithTheDefaultPreferredContextAndNoFlag) {
    const cBasicProcessData data;
    EXPECT_EQ(data.context(), cAbstractProcess::FreeContext);
    EXPECT_EQ(data.preferredContext(), cAbstractProcess::DefaultContext);
    expectFlags(data, {false, false, false});
}

TEST(cAbstractProcessDataTest, FlagTransitions) {
    struct Case {
        const char* what;
        void (*steps)(kp::cAbstractProcessData&);
        Flags expected;
    };
    const Case cases[] = {
        {"restart", [](kp::cAbstractProcessData& d) { d.restart(); }, {true, false, false}},
        {"cancel then restart",
         [](kp::cAbstractProcessData& d) {
             d.cancel();
             d.restart();
         },
         {true, false, false}},
        {"restart then setFinished",
         [](kp::cAbstractProcessData& d) {
             d.restart();
             d.setFinished();
         },
         {false, true, false}},
        {"finished, canceled, then restart",
         [](kp::cAbstractProcessData& d) {
             d.setFinished();
             d.cancel();
             d.restart();
         },
         {true, false, false}},
        {"restart, cancel, setFinished: canceled stays",
         [](kp::cAbstractProcessData& d) {
             d.restart();
             d.cancel();
             d.setFinished();
         },
         {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cBasicProcessData data;
        c.steps(data);
        expectFlags(data, c.expected);
    }
}

TEST(cAbstractProcessDataTest, RestartWritesItsThreeDebugMessages) {
    cBasicProcessData data;
    const cTaggedCapture capture;
    data.restart();
    const std::vector<std::string> expected = {
        "kov_core/kp/cabstractprocessdata:73:cAbstractProcessData::restart()",
        "kov_core/kp/cabstractprocessdata:75: -- unlock --",
        "kov_core/kp/cabstractprocessdata:79:Setting running flag...",
    };
    EXPECT_EQ(capture.lines, expected);
}

TEST(cAbstractProcessDataTest, CopyAndAssignmentTakeEveryMember) {
    cBasicProcessData source;
    source.setPreferredContext(cAbstractProcess::PollableContext);
    source.restart();
    source.cancel();

    const cBasicProcessData copy(source);
    EXPECT_EQ(copy.preferredContext(), cAbstractProcess::PollableContext);
    expectFlags(copy, {true, false, true});

    cBasicProcessData target;
    target.setFinished();
    target = source;
    EXPECT_EQ(target.preferredContext(), cAbstractProcess::PollableContext);
    expectFlags(target, {true, false, true});
}

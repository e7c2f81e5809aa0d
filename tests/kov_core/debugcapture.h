// Test helper: routes the system's debug output into a string while it lives.
#pragma once

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"

#include <string>

namespace kovtest {

/// Links the system's debug output to itself for its lifetime and collects every
/// character written; not copyable.
class cDebugCapture : public kpi::cAbstractOut {
public:
    cDebugCapture() { kpi::system().debugOut.link(this); }
    ~cDebugCapture() override { kpi::system().debugOut.link(nullptr); }
    cDebugCapture(const cDebugCapture&) = delete;
    cDebugCapture& operator=(const cDebugCapture&) = delete;

    void printChar(char c) override { mText += c; }
    [[nodiscard]] const std::string& text() const noexcept { return mText; }
    [[nodiscard]] bool contains(const std::string& part) const {
        return mText.find(part) != std::string::npos;
    }
    void clearText() { mText.clear(); }

private:
    std::string mText;
};

} // namespace kovtest

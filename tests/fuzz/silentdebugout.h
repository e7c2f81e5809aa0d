// Fuzz helper: swallows the debug output, where rejected input (bug exceptions) would print
// a stack trace per run.
#pragma once

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"

namespace kovfuzz {

/// Links the system's debug output to a stream that drops every character; call once.
inline void silenceDebugOutput() {
    class cSilentOut : public kpi::cAbstractOut {
    public:
        void printChar(char) override {}
    };
    static cSilentOut silent;
    kpi::system().debugOut.link(&silent);
}

} // namespace kovfuzz

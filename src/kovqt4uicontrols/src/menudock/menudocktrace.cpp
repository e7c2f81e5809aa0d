// The menu dock's trace lines.
#include "kovqt4uicontrols/src/menudock/menudocktrace.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/casciistring.h"

namespace kovmenudock {

void traceLine(unsigned int line, const char* text, const kstd::cAsciiString& value,
               const char* tail) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage("kovqt4uicontrols/menudock", line)
        << text << value.c_str() << tail << kpi::cAbstractOut::endl
        << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace kovmenudock

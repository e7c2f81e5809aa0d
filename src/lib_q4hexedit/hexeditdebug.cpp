// The debug lines of the hex view.
#include "lib_q4hexedit/hexeditdebug.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"

namespace q4hexedit {

void debugLine(const char* file, unsigned int line, const char* text) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage(file, line) << text << kpi::cAbstractOut::endl
                                 << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace q4hexedit

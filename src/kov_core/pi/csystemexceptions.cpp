// The throw functions of the system singleton.
#include "kov_core/pi/csystemexceptions.h"

#include "kov_core/std/cbugexception.h"
#include "kov_core/ucs/climessage.h"

namespace kpi {

void cSystemExceptions::throwNoApplication() {
    kucs::cLIMessage message;
    message << "$KTR$No application object set!";
    throw kstd::cBugException(message, nullptr, 0);
}

} // namespace kpi

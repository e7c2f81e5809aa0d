// The throw functions of the process objects.
#include "kov_core/kp/cprocessexceptions.h"

#include "kov_core/std/cbugexception.h"
#include "kov_core/ucs/climessage.h"

namespace kp {

void cProcessExceptions::throwProcessDataInUse() {
    kucs::cLIMessage message;
    message << "$KTR$Never use process data for more than one process!";
    throw kstd::cBugException(message, nullptr, 0);
}

} // namespace kp

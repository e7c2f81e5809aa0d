// The throw functions of the work-queue area.
#include "kov_core/pi/cworkexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace kpi {

namespace {

[[noreturn]] void throwBug(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cBugException(message, nullptr, 0);
}

} // namespace

void cWorkExceptions::throwNoAIOData() {
    throwBug("$KTR$Work does not own asynchronous I/O data!");
}

void cWorkExceptions::throwNoFDAIOData() {
    throwBug("$KTR$Asynchronous I/O data does not have file descriptor information!");
}

void cWorkExceptions::throwAmuckWork(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Stopping amuck work \"%name%\"!" << name;
    throw kstd::cBugException(message, nullptr, 0);
}

void cWorkExceptions::throwNoProcessEvents() {
    throwBug("$KTR$No process event manager for workqueue!");
}

void cWorkExceptions::throwPollFailed(int code) {
    throw kstd::cOSErrorException(kstd::cAsciiString("poll"), code);
}

kstd::cRuntimeException cWorkExceptions::workError(const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Error performing work %name%!" << name;
    return kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace kpi

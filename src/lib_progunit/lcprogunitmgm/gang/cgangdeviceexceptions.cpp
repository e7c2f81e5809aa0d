// The throw functions of the gang device.
#include "lib_progunit/lcprogunitmgm/gang/cgangdeviceexceptions.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace {

[[noreturn]] void throwRuntime(const char* key) {
    kucs::cLIMessage m;
    m << key;
    throw kstd::cRuntimeException(m, nullptr, 0);
}

} // namespace

void cGangDeviceExceptions::throwResourceFetchNotImplemented() {
    throwRuntime("$KTR$edHandleResourceFetch not implemented in gang mode!");
}

void cGangDeviceExceptions::throwPropertiesRequestNotImplemented() {
    throwRuntime("$KTR$edPropertiesRequest not implemented in gang mode!");
}

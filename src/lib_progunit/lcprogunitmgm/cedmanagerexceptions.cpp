// The throw functions of the device manager component.
#include "lib_progunit/lcprogunitmgm/cedmanagerexceptions.h"

#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace {

kucs::cLIMessage message(const char* key) {
    kucs::cLIMessage m;
    m << key;
    return m;
}

} // namespace

void cEDManagerExceptions::throwNoModelViewEnvironment() {
    throw kstd::cBugException(
        message("$KTR$The end-device management component expectes a model view environment!"),
        nullptr, 0);
}

void cEDManagerExceptions::throwUnableToAccept(const kstd::cAbstractException& cause) {
    kstd::cRuntimeException e(message("$KTR$Unable to accept new end device!"), nullptr, 0);
    e.link(cause);
    throw e;
}

void cEDManagerExceptions::throwNoDeviceScript(const kstd::cAsciiString& file) {
    throw kstd::cRuntimeException(message("$KTR$No script for end device (%s%) found!") << file,
                                  nullptr, 0);
}

void cEDManagerExceptions::throwInvalidDeviceType(const kstd::cAsciiString& type) {
    throw kstd::cRuntimeException(message("$KTR$Invalid end-device type \"%type%\"!") << type,
                                  nullptr, 0);
}

void cEDManagerExceptions::throwInvalidComponent() {
    throw kstd::cRuntimeException(message("$KTR$Invalid component for end device!"), nullptr, 0);
}

void cEDManagerExceptions::throwDeviceNotExists() {
    throw kstd::cRuntimeException(message("$KTR$Device not exists!"), nullptr, 0);
}

void cEDManagerExceptions::throwNoDeviceOfName(const kucs::cString& name,
                                               const kstd::cAbstractException& cause) {
    kstd::cRuntimeException e(message("$KTR$No end device of name \"%name%\" found!") << name,
                              nullptr, 0);
    e.link(cause);
    throw e;
}

// The throw functions of the gang device.
#include "lib_progunit/lcprogunitmgm/gang/cgangdeviceexceptions.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/clilocale.h"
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

void cGangDeviceExceptions::throwMemberLost(const kstd::cAsciiString& member) {
    kucs::cLIMessage m;
    m << "$KTR$Gang member %member% was lost!" << member;
    throw kstd::cRuntimeException(m, nullptr, 0);
}

void cGangDeviceExceptions::throwMemberDisconnected(const kstd::cAsciiString& member) {
    kucs::cLIMessage m;
    m << "$KTR$Gang member %member% was disconnected." << member;
    throw kstd::cRuntimeException(m, nullptr, 0);
}

void cGangDeviceExceptions::throwMemberFailed(const kstd::cAsciiString& member,
                                              const kstd::cAbstractException& cause) {
    kucs::cLIMessage m;
    m << "$KTR$Gang member %member%: %why%" << member
      << kpi::system().app().liLocale().translate(cause.toMessage());
    kstd::cRuntimeException e(m, nullptr, 0);
    e.link(cause);
    throw e;
}

void cGangDeviceExceptions::throwMemberLostBecause(const kstd::cAsciiString& member,
                                                   const kstd::cAbstractException& cause) {
    kucs::cLIMessage m;
    m << "$KTR$Gang member %member% was lost: %why%" << member
      << kpi::system().app().liLocale().translate(cause.toMessage());
    kstd::cRuntimeException e(m, nullptr, 0);
    e.link(cause);
    throw e;
}

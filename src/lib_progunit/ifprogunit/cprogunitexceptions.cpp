// The throw functions of the programmer-device interface and the device object.
#include "lib_progunit/ifprogunit/cprogunitexceptions.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <utility>

namespace {

kucs::cLIMessage message(const char* key) {
    kucs::cLIMessage m;
    m << key;
    return m;
}

} // namespace

void cProgUnitExceptions::throwIncompatibleInterface(const kstd::cAbstractException& cause) {
    kstd::cRuntimeException firmware(message("$KTR$Try update firmware on device!"), nullptr, 0);
    firmware.link(cause);
    kstd::cRuntimeException incompatible(message("$KTR$Incompatible interface!"), nullptr, 0);
    incompatible.link(std::move(firmware));
    throw incompatible;
}

void cProgUnitExceptions::throwNoComponent() {
    throw kstd::cRuntimeException(message("$KTR$Can not get component object."), nullptr, 0);
}

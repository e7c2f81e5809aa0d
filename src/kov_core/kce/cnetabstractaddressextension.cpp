// The network address extension's kind.
#include "kov_core/kce/cnetabstractaddressextension.h"

#include "kov_core/kce/net++/cnetabstractaddress.h"

namespace kce {

cNetAbstractAddressExtension::cNetAbstractAddressExtension() = default;

cNetAbstractAddressExtension::~cNetAbstractAddressExtension() = default;

cAbstractCoreExtension::ExtensionType cNetAbstractAddressExtension::extensionType() const {
    return NetAddress;
}

} // namespace kce

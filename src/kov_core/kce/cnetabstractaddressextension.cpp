// The network address extension's kind.
#include "kov_core/kce/cnetabstractaddressextension.h"

#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractipcapinfo.h"

namespace kce {

cNetAbstractAddressExtension::cNetAbstractAddressExtension() = default;

cNetAbstractAddressExtension::~cNetAbstractAddressExtension() = default;

cAbstractCoreExtension::ExtensionType cNetAbstractAddressExtension::extensionType() const {
    return NetAddress;
}

kstd::tAutoPtr<cNetAbstractIPCapInfo> cNetAbstractAddressExtension::createIPCapInfo() const {
    return {};
}

} // namespace kce

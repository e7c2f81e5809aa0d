// kce::cNetAbstractAddressExtension: a core extension of kind 1 that hands out network
// addresses by type name ("ipv4", "udpb").
#pragma once

#include "kov_core/kce/cabstractcoreextension.h"
#include "kov_core/std/tautoptr.h"

namespace kce {

class cNetAbstractAddress;
class cNetAbstractIPCapInfo;

/// Network address factory; found by the core-extension manager through the type name.
class cNetAbstractAddressExtension : public cAbstractCoreExtension {
public:
    cNetAbstractAddressExtension();
    ~cNetAbstractAddressExtension() override;

    /// NetAddress.
    [[nodiscard]] ExtensionType extensionType() const override;
    /// A new, unset address of the type name (as the caller of the manager wrote it).
    [[nodiscard]] virtual kstd::tAutoPtr<cNetAbstractAddress>
    createAddress(const kstd::cAsciiString& name) const = 0;
    /// The host's IPv4 interfaces as the extension sees them now; null (here) when the
    /// extension has no IP networks.
    [[nodiscard]] virtual kstd::tAutoPtr<cNetAbstractIPCapInfo> createIPCapInfo() const;
};

} // namespace kce

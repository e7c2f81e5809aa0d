// knet::cNetSocketsExtension: the network core extension's factory of addresses, for the
// types "ipv4" (TCP) and "udpb" (UDP with broadcast).
#pragma once

#include "kov_core/kce/cnetabstractaddressextension.h"
#include "kov_core/std/cbuildinfo.h"

namespace knet {

/// Serves the upper-cased names "IPV4" and "UDPB"; holds only its build information.
class cNetSocketsExtension final : public kce::cNetAbstractAddressExtension {
public:
    cNetSocketsExtension();
    ~cNetSocketsExtension() override;

    [[nodiscard]] kstd::cAsciiString description() const override;
    [[nodiscard]] const kstd::cBuildInfo& buildInfo() const override { return mBuildInfo; }
    /// "IPV4" or "UDPB".
    [[nodiscard]] bool supports(const kstd::cAsciiString& name) const override;
    /// Appends "IPV4" and "UDPB".
    void provides(kstd::tVector<kstd::cAsciiString>& names) const override;
    /// A new address, 127.0.0.1 with port 0, of the type name in any mix of cases; another
    /// name throws kce::cUnsupportedExtensionException.
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractAddress>
    createAddress(const kstd::cAsciiString& name) const override;
    /// The host's IPv4 interfaces now (a knet::cNetIPCapInfo).
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractIPCapInfo> createIPCapInfo() const override;

private:
    kstd::cBuildInfo mBuildInfo;
};

} // namespace knet

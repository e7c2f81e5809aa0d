// knet::cNetIPCapInfo: the host's IPv4 interfaces, read once with getifaddrs, for callers
// of the extension and for "udpb" sockets that broadcast on every network.
#pragma once

#include "kov_core/kce/net++/cnetabstractipcapinfo.h"

#include <cstdint>
#include <vector>

namespace knet {

/// Holds the interfaces that were up when it was made, in the system's order; an interface
/// with several IPv4 addresses appears once per address. Reading the list may fail (then it
/// is empty). The numbers are as kce::cNetAbstractIPv4Address holds them.
class cNetIPCapInfo final : public kce::cNetAbstractIPCapInfo {
public:
    /// Reads the interfaces now.
    cNetIPCapInfo();
    ~cNetIPCapInfo() override;

    [[nodiscard]] unsigned int interfaceCount() const override;
    /// An index out of range throws cNetSocketExceptions::throwInterfaceIndex.
    [[nodiscard]] unsigned int interfaceAddress(unsigned int index) const override;
    [[nodiscard]] unsigned int broadcastAddress(unsigned int index) const override;

private:
    struct cInterface {
        std::uint32_t address;
        std::uint32_t broadcast;
    };

    const cInterface& at(unsigned int index) const;

    std::vector<cInterface> mInterfaces;
};

} // namespace knet

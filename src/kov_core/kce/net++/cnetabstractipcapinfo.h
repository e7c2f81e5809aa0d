// kce::cNetAbstractIPCapInfo: the network extension's view of the host's IPv4 interfaces,
// each with its address and broadcast address.
#pragma once

namespace kce {

/// A list of interfaces taken when the object is made (it does not follow later changes).
/// Addresses are IPv4 numbers as kce::cNetAbstractIPv4Address holds them: the first dotted
/// part in the lowest 8 bits.
class cNetAbstractIPCapInfo {
public:
    cNetAbstractIPCapInfo(const cNetAbstractIPCapInfo&) = delete;
    cNetAbstractIPCapInfo& operator=(const cNetAbstractIPCapInfo&) = delete;
    virtual ~cNetAbstractIPCapInfo();

    /// The number of IPv4 interfaces that are up.
    [[nodiscard]] virtual unsigned int interfaceCount() const = 0;
    /// The address of interface index (0 .. interfaceCount() - 1); another index throws
    /// kstd::cRuntimeException.
    [[nodiscard]] virtual unsigned int interfaceAddress(unsigned int index) const = 0;
    /// Where a broadcast on interface index goes: its broadcast address, or for an interface
    /// without one its address with all host bits set; index as for interfaceAddress.
    [[nodiscard]] virtual unsigned int broadcastAddress(unsigned int index) const = 0;

protected:
    cNetAbstractIPCapInfo() = default;
};

} // namespace kce

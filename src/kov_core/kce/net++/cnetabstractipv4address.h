// kce::cNetAbstractIPv4Address: an IPv4 address with its dotted text form
// ("192.168.0.1" or "192.168.0.1:80").
#pragma once

#include "kov_core/kce/net++/cnetabstractipaddress.h"

namespace kce {

/// IPv4 number and port; the concrete type supplies the storage. The number holds the first
/// dotted part in its lowest 8 bits and the fourth in its highest (text order in memory on
/// a little-endian machine, as on the wire).
class cNetAbstractIPv4Address : public cNetAbstractIPAddress {
public:
    cNetAbstractIPv4Address() = default;
    cNetAbstractIPv4Address(const cNetAbstractIPv4Address&) = default;
    cNetAbstractIPv4Address& operator=(const cNetAbstractIPv4Address&) = default;
    ~cNetAbstractIPv4Address() override;

    /// "TcpIpv4".
    [[nodiscard]] kstd::cAsciiString addrType() const override;
    /// Reads four dotted decimal parts (0..255) and an optional ":" with a decimal port
    /// (0..65535; none: 0); text after the fourth part that does not start with ":" is
    /// ignored. Sets number and port together (setIPv4) only when all was read. Errors,
    /// kstd::cRuntimeException: "Expecting an unsigned decimal number!" (a part missing),
    /// "IP number part (<n>) is not in range of 0..255!", "Expecting port number!",
    /// "Given port number (<n>) is not in range of 0..65535", and the number conversion's
    /// own error for a part that is no number.
    cNetAbstractIPv4Address& fromString(const kstd::cAsciiString& text) override;
    /// The four bytes of the number, lowest first, as unpadded decimals joined by "."; with
    /// flags bit 0 set, ":" and the decimal port appended. Other bits are ignored.
    [[nodiscard]] kstd::cAsciiString toString(int flags) const override;
    /// The first dotted part is 127.
    [[nodiscard]] bool isLoopback() const override;

    /// Sets the IPv4 number and the port in one call.
    virtual void setIPv4(unsigned int number, unsigned int port) = 0;
    /// Reads the IPv4 number into number; extra is the concrete type's own (unused here).
    virtual void getIPv4(unsigned int& number, unsigned int& extra) const = 0;
};

} // namespace kce

// knet::cNetIPv4Address: the extension's storage of an IPv4 number and port, for both of its
// address types: "ipv4" (TCP streams) and "udpb" (UDP datagrams with broadcast).
#pragma once

#include "kov_core/kce/net++/cnetabstractipv4address.h"

#include <cstdint>
#include <netinet/in.h>

namespace knet {

/// A value: number (first dotted part in the lowest 8 bits), port (0..65535) and the kind,
/// which chooses the clients and servers it makes. A new address is 127.0.0.1 with port 0,
/// so that a server on an address nobody set listens on the loopback interface only.
class cNetIPv4Address final : public kce::cNetAbstractIPv4Address {
public:
    enum class Kind { Stream, Datagram };

    /// 127.0.0.1, port 0.
    explicit cNetIPv4Address(Kind kind);
    /// The address and port of a socket address.
    cNetIPv4Address(Kind kind, const sockaddr_in& address);
    cNetIPv4Address(const cNetIPv4Address&) = default;
    cNetIPv4Address& operator=(const cNetIPv4Address&) = default;
    ~cNetIPv4Address() override;

    /// "TcpIpv4" for a stream address, "UdpbIpv4" for a datagram address.
    [[nodiscard]] kstd::cAsciiString addrType() const override;
    /// A stream address makes a TCP client, a datagram address a UDP client bound to it.
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractClient>
    createClient(kpi::cWorkQueue* queue) override;
    /// A stream address makes a TCP server, a datagram address a server whose one
    /// connection is the datagram socket bound to it.
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractServer>
    createServer(kpi::cWorkQueue* queue) override;
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractAddress> clone() const override;
    [[nodiscard]] unsigned int port() const override { return mPort; }
    /// A port above 65535 throws the port-range error; the address is unchanged then.
    void setPort(unsigned int port) override;
    /// As setPort for the port; both change together or not at all.
    void setIPv4(unsigned int number, unsigned int port) override;
    /// number, and the port as extra.
    void getIPv4(unsigned int& number, unsigned int& extra) const override;

    [[nodiscard]] Kind kind() const noexcept { return mKind; }
    [[nodiscard]] std::uint32_t number() const noexcept { return mNumber; }
    /// The socket address of number and port.
    [[nodiscard]] sockaddr_in toSockAddr() const noexcept;
    /// Takes address and port of a socket address.
    void setSockAddr(const sockaddr_in& address) noexcept;

    /// The number of an address in network byte order.
    [[nodiscard]] static std::uint32_t numberOf(const in_addr& address) noexcept;
    /// The network-order address of a number.
    [[nodiscard]] static in_addr addressOf(std::uint32_t number) noexcept;

private:
    Kind mKind;
    std::uint32_t mNumber;
    std::uint32_t mPort = 0;
};

/// Fills from, when it is an IPv4 address, with the address and port of a socket address;
/// any other address object is left alone.
void setSender(kce::cNetAbstractAddress* from, const sockaddr_in& address);

} // namespace knet

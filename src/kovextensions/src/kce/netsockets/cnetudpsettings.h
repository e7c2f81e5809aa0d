// knet::cNetUdpSettings: where "udpb" sockets bind and send, read from the environment.
#pragma once

#include <cstdint>
#include <netinet/in.h>
#include <optional>

namespace knet {

/// The "udpb" settings of the network extension, each from an environment variable:
/// - "KOV_UDPB_DESTINATION": "a.b.c.d" or "a.b.c.d:port", the one destination of every
///   datagram (port omitted: the bound port); unset: the broadcast addresses of the bound
///   network or of every interface.
/// - "KOV_UDPB_PORTS": "local=bound" pairs separated by ",", e.g. "9000=40000,9001=0": a
///   socket asked for a local port of the list binds the mapped port instead.
/// Malformed values throw "Network setting <name> is malformed: <value>!".
class cNetUdpSettings {
public:
    /// The destination setting for a socket bound to port (network order), or nothing.
    [[nodiscard]] static std::optional<sockaddr_in> destination(std::uint16_t boundPort);
    /// The port (network order) to bind in place of port.
    [[nodiscard]] static std::uint16_t localPort(std::uint16_t port);
};

} // namespace knet

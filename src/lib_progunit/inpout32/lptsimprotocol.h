// The wire format between the port library and the port simulator: fixed 4-byte requests
// and 2-byte replies on a Unix stream socket whose path the environment names.
#pragma once

#include <array>
#include <cstdint>

namespace kinpout {

/// The environment variable that names the simulator's socket; when it is set, the port
/// library talks to the simulator instead of the ppdev devices.
inline constexpr const char* cSimulatorSocketVariable = "KOV_PARPORT_SIM";

/// What a request asks.
enum class SimOp : std::uint8_t {
    Read = 'r',      ///< the register at the port
    Write = 'w',     ///< the value into the register at the port
    SetStatus = 's', ///< test control: the value into the status register (port ignored)
};

/// A request: operation, port (little-endian), value.
using tSimRequest = std::array<std::uint8_t, 4>;
/// A reply: result (0 or an errno value below 256), value.
using tSimReply = std::array<std::uint8_t, 2>;

[[nodiscard]] inline tSimRequest simRequest(SimOp op, std::uint16_t port, std::uint8_t value) {
    return {static_cast<std::uint8_t>(op), static_cast<std::uint8_t>(port & 0xFFu),
            static_cast<std::uint8_t>(port >> 8), value};
}

[[nodiscard]] inline std::uint16_t simPort(const tSimRequest& request) {
    return static_cast<std::uint16_t>(request[1] | (request[2] << 8));
}

} // namespace kinpout

// The port addresses the library serves: the registers of the four known parallel ports.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace kinpout {

/// The base addresses of the known parallel ports: LPT1, LPT2, LPT3, the first PCI port.
inline constexpr std::array<std::uint16_t, 4> cKnownBases{0x378, 0x278, 0x3BC, 0xBC00};

/// The registers of a port, by offset from its base.
enum class Register : std::uint8_t { Data = 0, Status = 1, Control = 2 };

/// A port address taken apart.
struct cPortRegister {
    std::uint16_t base;
    Register reg;
};

/// True when base is one of cKnownBases.
[[nodiscard]] constexpr bool isKnownBase(std::uint32_t base) noexcept {
    for (const std::uint16_t known : cKnownBases)
        if (known == base)
            return true;
    return false;
}

/// The known port and register that port addresses, or none.
[[nodiscard]] constexpr std::optional<cPortRegister> decodePort(std::uint16_t port) noexcept {
    for (const std::uint16_t base : cKnownBases)
        if (port >= base && port - base <= 2)
            return cPortRegister{base, static_cast<Register>(port - base)};
    return std::nullopt;
}

} // namespace kinpout

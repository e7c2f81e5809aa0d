// Little-endian encoding of the binary format's numbers, independent of the host's order.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace ksa::le {

inline void putU16(char* p, std::uint16_t v) noexcept {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::memcpy(p, b, 2);
}

inline void putU32(char* p, std::uint32_t v) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, 4);
    } else {
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<char>(v >> (8 * i));
    }
}

inline void putU64(char* p, std::uint64_t v) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, 8);
    } else {
        for (int i = 0; i < 8; ++i)
            p[i] = static_cast<char>(v >> (8 * i));
    }
}

inline std::uint16_t getU16(const char* p) noexcept {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

inline std::uint32_t getU32(const char* p) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    } else {
        const auto* b = reinterpret_cast<const unsigned char*>(p);
        return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
               std::uint32_t(b[3]) << 24;
    }
}

inline std::uint64_t getU64(const char* p) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    } else {
        return std::uint64_t(getU32(p)) | std::uint64_t(getU32(p + 4)) << 32;
    }
}

} // namespace ksa::le

// The two hex digits of every byte, for the writers of the text formats: a record's bytes are
// written two digits at a time from one table, straight into the image.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kvmmtext {

/// The two upper-case hex digits of each byte value.
inline constexpr std::array<std::array<char, 2>, 256> cHexPairs = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t b = 0; b < 256; ++b)
        pairs[b] = {digits[b >> 4], digits[b & 0xF]};
    return pairs;
}();

/// Writes the two digits of the low byte of value at p; returns p + 2.
inline char* putHexPair(char* p, std::uint32_t value) noexcept {
    std::memcpy(p, cHexPairs[value & 0xFF].data(), 2);
    return p + 2;
}

/// Writes the digits of the n bytes at data at p and adds the bytes to sum; returns the end.
inline char* putHexBytes(char* p, const unsigned char* data, std::uint32_t n,
                         std::uint32_t& sum) noexcept {
    std::uint32_t s = sum;
    for (std::uint32_t i = 0; i < n; ++i) {
        s += data[i];
        p = putHexPair(p, data[i]);
    }
    sum = s;
    return p;
}

} // namespace kvmmtext

// The CRC-16/ARC table, built at compile time, and the block update.
#include "mod_lcdocumentmgr/hostjobctrl/ccrc16.h"

#include <array>

namespace {

constexpr std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) != 0 ? (c >> 1) ^ 0xA001u : c >> 1;
        t[i] = c;
    }
    return t;
}

constexpr std::array<std::uint32_t, 256> kTable = makeTable();

} // namespace

const std::uint32_t* cCrc16::table() noexcept { return kTable.data(); }

std::uint16_t cCrc16::update(const char* data, std::size_t length) noexcept {
    std::uint32_t state = muiState;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < length; ++i)
        state = kTable[(p[i] ^ state) & 0xFFu] ^ (state >> 8);
    muiState = state;
    return value();
}

// Positions in a buffer: steps in bits over the 32-bit address space.
#include "lib_q4hexedit/cdataposition.h"

namespace {

/// Bits in the 32-bit address space.
constexpr std::uint64_t cSpaceBits = std::uint64_t{1} << 35;

} // namespace

cDataPosition::cDataPosition(std::uint32_t address, std::uint32_t bits) noexcept
    : miAddress(address + bits / 8), miBit(bits % 8) {}

void cDataPosition::setBitIndex(std::uint64_t index) noexcept {
    index &= cSpaceBits - 1;
    miAddress = static_cast<std::uint32_t>(index >> 3);
    miBit = static_cast<std::uint32_t>(index & 7);
}

cDataPosition& cDataPosition::advance(std::uint32_t n) noexcept {
    const std::uint64_t old = bitIndex();
    setBitIndex(old + n);
    if (bitIndex() < old)
        miFlags |= Wrapped;
    return *this;
}

cDataPosition& cDataPosition::stepBack(std::uint32_t n) noexcept {
    const std::uint64_t old = bitIndex();
    setBitIndex(old + cSpaceBits - n);
    if (bitIndex() > old)
        miFlags |= Wrapped;
    return *this;
}

bool cDataPosition::isWithin(const cDataPosition& start, std::uint32_t bits) const noexcept {
    return start.bitIndex() <= bitIndex() && bitIndex() < start.bitIndex() + bits;
}

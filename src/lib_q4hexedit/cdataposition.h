// cDataPosition: a place in a buffer as the hex view sees it, a byte address and a bit offset
// from the byte's high end; the cursor, the hover mark and the selection ends are positions.
#pragma once

#include <cstdint>

/// A byte address (0 is the buffer's first byte) and a bit offset 0 to 7 counted from the
/// most significant end: 0 is the byte's high hex digit, 4 its low one. Steps are taken in
/// bits over the 2^35 bits of the 32-bit address space and wrap at its ends, which they
/// record in the wrapped flag (bit 0 of the flags word); comparisons ignore the flag.
/// A plain value, copied freely.
class cDataPosition {
public:
    /// Address 0, bit 0, no flags.
    cDataPosition() noexcept = default;
    /// address + bits / 8 (wrapping at 2^32) and bit bits mod 8; no flags.
    cDataPosition(std::uint32_t address, std::uint32_t bits) noexcept;

    [[nodiscard]] std::uint32_t address() const noexcept { return miAddress; }
    [[nodiscard]] std::uint32_t bit() const noexcept { return miBit; }
    [[nodiscard]] bool wrapped() const noexcept { return (miFlags & Wrapped) != 0; }
    [[nodiscard]] std::uint32_t flags() const noexcept { return miFlags; }
    /// address * 8 + bit.
    [[nodiscard]] std::uint64_t bitIndex() const noexcept {
        return std::uint64_t{miAddress} * 8 + miBit;
    }

    /// Moves to the address with bit 0; the flags stay.
    void setAddress(std::uint32_t address) noexcept {
        miAddress = address;
        miBit = 0;
    }
    /// Moves n bits forward; sets the wrapped flag when the result lies below the old
    /// position (the step crossed the end of the address space).
    cDataPosition& advance(std::uint32_t n) noexcept;
    /// Moves n bits back; sets the wrapped flag when the result lies above the old position.
    cDataPosition& stepBack(std::uint32_t n) noexcept;
    /// start <= this < start + bits, the end computed without wrapping.
    [[nodiscard]] bool isWithin(const cDataPosition& start, std::uint32_t bits) const noexcept;

    [[nodiscard]] bool operator==(const cDataPosition& other) const noexcept {
        return miAddress == other.miAddress && miBit == other.miBit;
    }
    [[nodiscard]] bool operator!=(const cDataPosition& other) const noexcept {
        return !(*this == other);
    }
    [[nodiscard]] bool operator<(const cDataPosition& other) const noexcept {
        return bitIndex() < other.bitIndex();
    }
    [[nodiscard]] bool operator<=(const cDataPosition& other) const noexcept {
        return bitIndex() <= other.bitIndex();
    }
    [[nodiscard]] bool operator>(const cDataPosition& other) const noexcept {
        return bitIndex() > other.bitIndex();
    }
    [[nodiscard]] bool operator>=(const cDataPosition& other) const noexcept {
        return bitIndex() >= other.bitIndex();
    }

    /// The flag set when a step wrapped.
    static constexpr std::uint32_t Wrapped = 1;

private:
    /// Moves to the bit index (taken modulo 2^35).
    void setBitIndex(std::uint64_t index) noexcept;

    std::uint32_t miAddress = 0;
    std::uint32_t miBit = 0;
    std::uint32_t miFlags = 0;
};

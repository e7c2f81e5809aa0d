// cUDPv1Packet: the item codec of UDP v1 discovery packets: a 32-bit total length, then
// tagged items (number, string, pair); all numbers little-endian.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"

#include <cstdint>

/// A packet being written or read. Owns its bytes. A writer starts with a length placeholder,
/// appends items and finish() fills in the length; a reader starts behind the length field
/// (its value is not checked). A failed read changes neither the read position nor its
/// targets. Lengths from the packet are checked against the bytes left before any copy, so
/// reading costs O(bytes read) and never reads outside the packet.
class cUDPv1Packet {
public:
    using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    enum Tag : unsigned char { Number = 0x00, String = 0x07, Pair = 0x0B };

    /// A writer: the 4-byte length placeholder (0).
    cUDPv1Packet();
    /// A reader of a copy of size bytes at data; the read position is 4 (or size when the
    /// packet is shorter).
    cUDPv1Packet(const char* data, std::uint32_t size);

    void addNumber(std::uint32_t value);
    void addString(const kstd::cAsciiString& text);
    void addPair(std::uint32_t value, const kstd::cAsciiString& text);
    /// Writes the total byte count into the first four bytes.
    void finish();

    /// Reads a number item; false (nothing changed) when the tag differs or bytes are missing.
    bool readNumber(std::uint32_t& value);
    /// Reads a string item, the same way.
    bool readString(kstd::cAsciiString& text);
    /// Reads a pair item, the same way.
    bool readPair(std::uint32_t& value, kstd::cAsciiString& text);

    [[nodiscard]] const tBytes& bytes() const noexcept { return mBytes; }
    [[nodiscard]] std::uint32_t position() const noexcept { return mPosition; }

private:
    void appendNumber(std::uint32_t value);
    void appendText(const kstd::cAsciiString& text);
    /// Whether the item at the position has tag and at least 4 bytes behind it.
    [[nodiscard]] bool haveTag(Tag tag) const noexcept;
    /// The 32-bit value at offset (4 bytes must be there).
    [[nodiscard]] std::uint32_t numberAt(std::uint32_t offset) const noexcept;
    /// Reads a length and that many bytes at offset; false when they are not all there.
    bool textAt(std::uint32_t offset, kstd::cAsciiString& text, std::uint32_t& end) const;

    tBytes mBytes;
    std::uint32_t mPosition = 0;
};

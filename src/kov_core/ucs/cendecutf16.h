// UTF-16 encoder: code points to 16-bit units or bytes (either byte order, optional
// byte-order mark) and back; the wide strings of the operating system are UTF-16.
#pragma once

#include "kov_core/ucs/cabstractendec.h"

namespace kucs {

/// UTF-16 with a flags word: 1 little-endian, 2 big-endian (wins over 1), 4 byte-order mark
/// (written when encoding, required when decoding). Code points above 0x10FFFF and surrogate
/// code points cannot be encoded; unpaired surrogates cannot be decoded. All errors are
/// cRuntimeException; what was appended before an error stays in the target.
class cEnDecUTF16 : public cAbstractEnDec {
public:
    static constexpr unsigned int LittleEndian = 1;
    static constexpr unsigned int BigEndian = 2;
    static constexpr unsigned int ByteOrderMark = 4;

    using cAbstractEnDec::decode;
    using cAbstractEnDec::encode;
    using cAbstractEnDec::encodeCString;

    /// flags: a combination of LittleEndian, BigEndian and ByteOrderMark.
    explicit cEnDecUTF16(unsigned int flags = LittleEndian) noexcept : mFlags(flags) {}

    /// "Endec-UTF16".
    [[nodiscard]] kstd::cAsciiString name() const override;
    /// Appends units: a mark first with flag 4 (0xFEFF, byte-swapped 0xFFFE when big-endian),
    /// then one unit per code point below 0x10000 and a high/low surrogate pair for the
    /// others; units are byte-swapped when big-endian. Throws "Unable to convert unmappable
    /// character to utf16!" for a surrogate code point or one above 0x10FFFF.
    void encode(const cString& text, tUnitArray& units) const override;
    /// The same as bytes: low byte first when little-endian, high byte first when
    /// big-endian; the mark is FF FE or FE FF.
    void encode(const cString& text, tByteArray& bytes) const override;
    /// Decodes byte pairs in the order of the flags; with flag 4 or without an order flag
    /// the input must begin with a mark (FF FE little-endian, FE FF big-endian). Throws
    /// "Source buffer exhausted!" for an odd last byte, "Invalid byte order mark while
    /// decoding utf16!", "Unable to read corrupt utf16 data!" for a high surrogate without
    /// room for its partner and "Invalid byte sequence while decoding utf16!" for an
    /// unpaired surrogate.
    void decode(const tConstByteRef& bytes, cString& text) const override;

    /// encode to units, then one 0 unit.
    virtual void encodeCString(const cString& text, tUnitArray& units) const;
    /// Decodes the units of s (not null) up to its 0 unit. The order comes from the flags as for
    /// bytes; when it is unknown the first unit must be 0xFEFF (host order) or 0xFFFE (swapped).
    /// The same errors as decode; a high surrogate followed by the 0 unit is corrupt data.
    virtual void decodeCString(const char16_t* s, cString& text) const;

private:
    unsigned int mFlags;
};

} // namespace kucs

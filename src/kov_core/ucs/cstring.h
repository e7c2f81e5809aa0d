// The Unicode text type of the system: one 32-bit code point per element (UCS-4) on the
// array core, with conversions from and to 8-bit text, C strings, UTF-8 and numbers.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_core/std/tconstarrayref.h"

#include <cstdint>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kstd {
class cAsciiString;
class cNumberConversionFormat;
} // namespace kstd

namespace kpi {
class cAbstractOut;
}

namespace kucs {

/// String of code points, one unsigned 32-bit value per element, no terminator; the length
/// counts code points. Nothing checks that elements are valid Unicode scalar values: invalid
/// values are only detected when encoding. Copies are deep.
///
/// Growth: every constructor but the copy constructor sets grow step 2 (sectors of 4 code
/// points) and fit-on-erase false. The pool grows as the array core's does: by at least half
/// in whole sectors, so appending one code point at a time is amortised O(1), while one
/// large append to a short string is sized in sectors. Pointers into the pool are
/// invalidated by any operation that may resize it.
class cString : public kstd::tArray<unsigned int, kstd::tArrayByteLevelTraits<unsigned int>> {
public:
    using tBase = kstd::tArray<unsigned int, kstd::tArrayByteLevelTraits<unsigned int>>;
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
    using tConstByteRef = kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>;

    /// Empty string.
    cString();
    /// Each byte up to the 0 byte, sign-extended as append(char) does; null gives "".
    cString(const char* s);
    /// Each 16-bit unit up to the 0 unit, zero-extended; surrogate pairs are not combined;
    /// null gives "".
    cString(const char16_t* s);
    /// fromAscii(s, replacement), the replacement sign-extended like append(char).
    cString(const kstd::cAsciiString& s, char replacement);
    /// Deep copy with the source's grow step and fit-on-erase flag.
    cString(const cString& other);
    ~cString() override;

    /// Deep copy with the source's grow step and fit-on-erase flag.
    cString& operator=(const cString& other);
    /// Builds a string from s as the C-string constructor does and swaps it in, so the
    /// settings become those of a fresh string.
    cString& operator=(const char* s);

    /// Appends c sign-extended to 32 bits (0x80..0xFF give 0xFFFFFF80..0xFFFFFFFF); meant
    /// for ASCII text. Returns the old length.
    unsigned int append(char c);
    /// Appends one code point. Returns the old length.
    unsigned int append(unsigned int codePoint) {
        if (length() < _poolSize())
            return tBase::append(codePoint);
        return append(&codePoint, 1);
    }
    /// Appends one 16-bit unit zero-extended. Returns the old length.
    unsigned int append(char16_t unit);
    /// Appends all code points of other (other may be this string). Returns the old length.
    unsigned int append(const tBase& other);
    /// Appends n code points from p (p may be null when n is 0). Returns the old length.
    unsigned int append(const unsigned int* p, unsigned int n);
    /// length += n, the new code points not initialised. Returns the old length.
    unsigned int appendElements(unsigned int n);
    /// Appends n copies of fill. Returns the old length.
    unsigned int appendElements(unsigned int n, unsigned int fill);
    /// append(char) for each byte of s up to its 0 byte; null appends nothing.
    cString& appendC(const char* s);
    /// append(char) for exactly n bytes of s, 0 bytes included; s may be null only when n
    /// is 0 (else the assertion "s != nullptr" fails).
    cString& appendC(const char* s, unsigned int n);
    /// Appends other.
    cString& operator+=(const cString& other);
    /// Appends other (the same as operator+=).
    cString& addString(const cString& other);
    /// New string: this followed by other.
    [[nodiscard]] cString operator+(const cString& other) const;

    /// Every element equal to a becomes b.
    void replace(unsigned int a, unsigned int b) noexcept;

    /// The string becomes as long as s: each byte below 0x80 is that code point, every
    /// other byte is the replacement.
    void fromAscii(const kstd::cAsciiString& s, unsigned int replacement);
    /// Appends to target one byte per code point: the code point below 0x80, else the
    /// replacement. The target is not cleared.
    void toAscii(kstd::cAsciiString& target, char replacement) const;
    /// New 8-bit string made by toAscii.
    [[nodiscard]] kstd::cAsciiString ascii(char replacement) const;

    /// Same length and same code points.
    [[nodiscard]] bool operator==(const cString& other) const;
    /// ccs(s).
    [[nodiscard]] bool operator==(const char* s) const { return ccs(s); }
    /// True when the units of s equal the code points one by one and both end together;
    /// false for null.
    [[nodiscard]] bool operator==(const char16_t* s) const;
    /// ccs(s.c_str()): s counts only up to its first 0 byte.
    [[nodiscard]] bool operator==(const kstd::cAsciiString& s) const;
    /// True when the bytes of s, taken unsigned, equal the code points one by one and both
    /// end together; false for null.
    [[nodiscard]] bool ccs(const char* s) const;
    [[nodiscard]] bool operator!=(const cString& other) const { return !(*this == other); }
    [[nodiscard]] bool operator!=(const char* s) const { return !ccs(s); }
    [[nodiscard]] bool operator!=(const char16_t* s) const { return !(*this == s); }
    [[nodiscard]] bool operator!=(const kstd::cAsciiString& s) const { return !(*this == s); }

    /// Appends fill while the length is below n.
    cString& leftAdjust(unsigned int n, unsigned int fill);
    /// Puts n - length copies of fill in front when the length is below n.
    cString& rightAdjust(unsigned int n, unsigned int fill);
    /// Centres in width n: (n - length) / 2 fills in front, the rest behind.
    cString& adjust(unsigned int n, unsigned int fill);
    /// Width W = max(n, suffix length). Longer text is cut to W - suffix length and the
    /// suffix appended (exactly W long); shorter text is left-adjusted to W with fill.
    cString& setFixedLength(unsigned int n, const cString& suffix, unsigned int fill);
    /// Removes leading blanks (0x20 only).
    cString& ltrim();
    /// Removes trailing blanks (0x20 only).
    cString& rtrim();
    /// ltrim, then rtrim.
    cString& trim();

    /// 'a'..'z' minus 0x20; every other value unchanged (no other script is case-mapped).
    [[nodiscard]] static unsigned int upperCase(unsigned int c) noexcept {
        return c >= 'a' && c <= 'z' ? c - 0x20 : c;
    }
    /// 'A'..'Z' plus 0x20; every other value unchanged.
    [[nodiscard]] static unsigned int lowerCase(unsigned int c) noexcept {
        return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    }
    /// Upper-cases every element in place.
    cString& upperCase() noexcept;
    /// Lower-cases every element in place.
    cString& lowerCase() noexcept;

    /// Clears the string, then writes the number with the global default format or the
    /// given one (the string keeps its settings).
    void setNum(std::int64_t value);
    void setNum(std::int64_t value, const kstd::cNumberConversionFormat& format);
    void setUNum(std::uint64_t value);
    void setUNum(std::uint64_t value, const kstd::cNumberConversionFormat& format);
    void setNum32(int value);
    void setNum32(int value, const kstd::cNumberConversionFormat& format);
    void setUNum32(unsigned int value);
    void setUNum32(unsigned int value, const kstd::cNumberConversionFormat& format);
    void setDouble(double value);
    void setDouble(double value, const kstd::cNumberConversionFormat& format);

    /// Appends the number; a fixed width counts the number's own text only.
    cString& addNum(std::int64_t value);
    cString& addNum(std::int64_t value, const kstd::cNumberConversionFormat& format);
    cString& addUNum(std::uint64_t value);
    cString& addUNum(std::uint64_t value, const kstd::cNumberConversionFormat& format);
    cString& addNum32(int value);
    cString& addNum32(int value, const kstd::cNumberConversionFormat& format);
    cString& addUNum32(unsigned int value);
    cString& addUNum32(unsigned int value, const kstd::cNumberConversionFormat& format);
    cString& addDouble(double value);
    cString& addDouble(double value, const kstd::cNumberConversionFormat& format);

    /// Parses the text as an integer; throws cRuntimeException (invalid decimal) on a code
    /// point that is no digit.
    [[nodiscard]] std::int64_t toInt() const;
    [[nodiscard]] std::int64_t toInt(const kstd::cNumberConversionFormat& format) const;
    /// The same parse as toInt, its bits returned unsigned.
    [[nodiscard]] std::uint64_t toUInt() const;
    [[nodiscard]] std::uint64_t toUInt(const kstd::cNumberConversionFormat& format) const;
    /// Parses the text as a double.
    [[nodiscard]] double toDouble() const;
    [[nodiscard]] double toDouble(const kstd::cNumberConversionFormat& format) const;

    /// New byte array with the UTF-8 encoding (no terminator).
    [[nodiscard]] tByteArray toUTF8() const;
    /// Replaces the content of target by the UTF-8 encoding.
    void toUTF8(tByteArray& target) const;
    /// Decodes the UTF-8 bytes into a fresh string and swaps it in, so the settings become
    /// those of a fresh string. On a decode error (cRuntimeException) the string is
    /// unchanged. Returns the string.
    cString& fromUTF8(const tConstByteRef& bytes);

    /// Stores the string as one Unicode text item; returns s.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Loads one Unicode text item into the string; returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    /// Appends n bytes of s, each sign-extended.
    void appendBytes(const char* s, unsigned int n);
};

/// Inserts s (converted as by the C-string constructor) at the front of t; returns t.
cString& operator+(const char* s, cString& t);
/// Inserts the 16-bit units of s, zero-extended, at the front of t; returns t.
cString& operator+(const char16_t* s, cString& t);
/// Writes s to the debug output: encoded with the output's encoder when it has one, else
/// as systemBytes(s, '?') (UTF-8); either up to the first 0 byte.
kpi::cAbstractOut& operator<<(kpi::cAbstractOut& out, const cString& s);

} // namespace kucs

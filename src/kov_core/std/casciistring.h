// The 8-bit text type of the system: names, labels, keys and plain text, as a zero-terminated
// byte string on the array core, with layout, ASCII case, number and serialization helpers.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_core/std/tconstarrayref.h"

#include <cstdint>
#include <cstring>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kstd {

class cNumberConversionFormat;

/// Zero-terminated 8-bit string with value semantics. Owns its pool (never null, so c_str()
/// never returns null); one 0 byte always follows the last character. Characters are plain
/// (signed) bytes without an assumed encoding: blanks are 0x20 only and case conversion
/// touches only 'a'..'z' and 'A'..'Z'. Copies are deep.
class cAsciiString : public tArray<char, tArrayAsciiStringTraits<char>> {
public:
    using tBase = tArray<char, tArrayAsciiStringTraits<char>>;

    /// Empty string (with a pool).
    cAsciiString();
    /// Copies p up to its 0 byte; a null pointer gives an empty string.
    cAsciiString(const char* p);
    cAsciiString(const cAsciiString& other);
    /// The characters of s from pos to its end; pos > s.length() throws the array core's
    /// range error.
    cAsciiString(const cAsciiString& s, unsigned int pos);
    /// Copy of the viewed bytes; an empty view gives an empty string.
    explicit cAsciiString(const tConstArrayRef<char, tArrayByteLevelTraits<char>>& view);
    ~cAsciiString() override;

    /// Deep copy (takes grow step and fit-on-erase flag of other, like the array core).
    cAsciiString& operator=(const cAsciiString& other);
    /// Clears, then appends the other array's characters.
    cAsciiString& operator=(const tBase& other);
    /// Clears, then appends p up to its 0 byte. p must not be null.
    cAsciiString& operator=(const char* p);

    /// Appends p up to its 0 byte. p must not be null.
    cAsciiString& operator+=(const char* p);
    /// Appends other (the same as addString).
    cAsciiString& operator+=(const cAsciiString& other);
    /// Appends one byte.
    cAsciiString& operator+=(char c);
    /// Appends other.
    cAsciiString& addString(const cAsciiString& other);
    /// New string: this followed by other.
    [[nodiscard]] cAsciiString operator+(const cAsciiString& other) const;

    /// Same length and same bytes (embedded 0 bytes compare like any other byte).
    [[nodiscard]] bool operator==(const cAsciiString& other) const noexcept {
        const unsigned int n = length();
        return n == other.length() && (n == 0 || std::memcmp(c_str(), other.c_str(), n) == 0);
    }
    /// False for null; else same length as the C string and same bytes.
    [[nodiscard]] bool operator==(const char* p) const;
    [[nodiscard]] bool operator!=(const cAsciiString& other) const { return !(*this == other); }
    [[nodiscard]] bool operator!=(const char* p) const { return !(*this == p); }

    /// Appends fill while the length is below n.
    cAsciiString& leftAdjust(unsigned int n, char fill);
    /// Puts n - length copies of fill in front when the length is below n.
    cAsciiString& rightAdjust(unsigned int n, char fill);
    /// Centres in width n: (n - length) / 2 fills in front, the rest behind.
    cAsciiString& adjust(unsigned int n, char fill);
    /// Width W = max(n, suffix length). Longer text is cut to W - suffix length and the
    /// suffix appended (exactly W long); shorter text is left-adjusted to W with fill.
    cAsciiString& setFixedLength(unsigned int n, const cAsciiString& suffix, char fill);
    /// Removes leading blanks (0x20 only).
    cAsciiString& ltrim();
    /// Removes trailing blanks (0x20 only).
    cAsciiString& rtrim();
    /// ltrim, then rtrim.
    cAsciiString& trim();

    /// 'a'..'z' minus 0x20; every other value unchanged.
    [[nodiscard]] static char upperCase(char c) noexcept;
    /// 'A'..'Z' plus 0x20; every other value unchanged.
    [[nodiscard]] static char lowerCase(char c) noexcept;
    /// True for 0x20..0x7E.
    [[nodiscard]] static bool isPrintable(char c) noexcept;
    /// Upper-cases every character in place.
    void toUpper() noexcept;
    /// Lower-cases every character in place.
    void toLower() noexcept;
    /// Upper-case copy.
    [[nodiscard]] cAsciiString upperCase() const;

    /// The 0-terminated characters; valid until the next change of the string.
    [[nodiscard]] const char* c_str() const noexcept {
        const char* p = data(true);
        return p != nullptr ? p : "";
    }

    /// The text becomes the number, written with the global default format or the given one;
    /// the string then has the settings (grow step, fit-on-erase) of a fresh string.
    void setNum(std::int64_t value);
    void setNum(std::int64_t value, const cNumberConversionFormat& format);
    void setUNum(std::uint64_t value);
    void setUNum(std::uint64_t value, const cNumberConversionFormat& format);
    void setNum32(int value);
    void setNum32(int value, const cNumberConversionFormat& format);
    void setUNum32(unsigned int value);
    void setUNum32(unsigned int value, const cNumberConversionFormat& format);
    void setDouble(double value);
    void setDouble(double value, const cNumberConversionFormat& format);

    /// Appends the number, written with the global default format or the given one.
    cAsciiString& addNum(std::int64_t value);
    cAsciiString& addNum(std::int64_t value, const cNumberConversionFormat& format);
    cAsciiString& addUNum(std::uint64_t value);
    cAsciiString& addUNum(std::uint64_t value, const cNumberConversionFormat& format);
    cAsciiString& addNum32(int value);
    cAsciiString& addNum32(int value, const cNumberConversionFormat& format);
    cAsciiString& addUNum32(unsigned int value);
    cAsciiString& addUNum32(unsigned int value, const cNumberConversionFormat& format);
    cAsciiString& addDouble(double value);
    cAsciiString& addDouble(double value, const cNumberConversionFormat& format);

    /// Parses the text as an integer (cNumberConversion::fromString); throws cRuntimeException
    /// (invalid decimal) on a character that is no digit.
    [[nodiscard]] std::int64_t toInt() const;
    [[nodiscard]] std::int64_t toInt(const cNumberConversionFormat& format) const;
    /// The same parse as toInt, its bits returned unsigned.
    [[nodiscard]] std::uint64_t toUInt() const;
    [[nodiscard]] std::uint64_t toUInt(const cNumberConversionFormat& format) const;
    /// Parses the text as a double (cNumberConversion::fromStringToDouble).
    [[nodiscard]] double toDouble() const;
    [[nodiscard]] double toDouble(const cNumberConversionFormat& format) const;

    /// Stores the string as one ASCII text item; returns s.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Loads one ASCII text item into the string; returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    /// Whether p points into the pool (terminator included).
    [[nodiscard]] bool pointsIntoPool(const char* p) const noexcept;
};

/// "0x" followed by value in base 16 with lower-case digits: 26 gives 0x1a, -26 gives 0x-1a.
[[nodiscard]] cAsciiString hex(std::int64_t value);

/// Inserts the C string p (not null) at the front of t, and returns t (t changes).
cAsciiString& operator+(const char* p, cAsciiString& t);

} // namespace kstd

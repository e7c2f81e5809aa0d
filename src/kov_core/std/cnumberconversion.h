// All conversions between numbers and text: integers in bases 2..36 with fixed width and
// prefix detection, doubles with a fixed number of fractional digits, for 8-bit text, byte
// arrays and views, and Unicode strings alike.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_core/std/tarrayref.h"
#include "kov_core/std/tconstarrayref.h"

#include <cstdint>

namespace kucs {
class cString;
}

namespace kstd {

class cAsciiString;
class cNumberConversionFormat;

/// Static conversion functions; every one is controlled by a cNumberConversionFormat.
///
/// Writing an integer: "-" for a negative signed value, then the digits of the magnitude in
/// the format's base and symbols; a fixed width pads the number's own text with the leading
/// digit behind the sign. Reading an integer: optional leading blanks, "-" signs, an optional
/// base prefix, then digit symbols (case of 'a'..'z' ignored); arithmetic wraps modulo 2^64.
/// A character that is no digit throws cRuntimeException (invalid decimal) with the whole
/// text and the character's index. Integer conversions cost O(length) and allocate only
/// when the target grows.
class cNumberConversion {
public:
    using tByteArray = tArray<char, tArrayByteLevelTraits<char>>;
    using tByteRef = tArrayRef<char, tArrayByteLevelTraits<char>>;
    using tConstByteRef = tConstArrayRef<char, tArrayByteLevelTraits<char>>;

    cNumberConversion() = delete;

    /// New string holding the number.
    [[nodiscard]] static cAsciiString toString(std::int64_t value,
                                               const cNumberConversionFormat& format);
    [[nodiscard]] static cAsciiString toString(std::uint64_t value,
                                               const cNumberConversionFormat& format);
    /// Appends the number to target.
    static void toString(cAsciiString& target, std::int64_t value,
                         const cNumberConversionFormat& format);
    static void toString(cAsciiString& target, std::uint64_t value,
                         const cNumberConversionFormat& format);
    static void toString(tByteArray& target, std::int64_t value,
                         const cNumberConversionFormat& format);
    static void toString(tByteArray& target, std::uint64_t value,
                         const cNumberConversionFormat& format);
    static void toString(kucs::cString& target, std::int64_t value,
                         const cNumberConversionFormat& format);
    static void toString(kucs::cString& target, std::uint64_t value,
                         const cNumberConversionFormat& format);

    /// New string holding the double ("nan", "+inf", "-inf" for the special values). Throws
    /// cRuntimeException (invalid fractional number) when the arithmetic yields no digit.
    [[nodiscard]] static cAsciiString toStringFromDouble(double value,
                                                         const cNumberConversionFormat& format);
    /// Appends the double to target.
    static void toStringFromDouble(cAsciiString& target, double value,
                                   const cNumberConversionFormat& format);
    static void toStringFromDouble(tByteRef& target, double value,
                                   const cNumberConversionFormat& format);
    static void toStringFromDouble(kucs::cString& target, double value,
                                   const cNumberConversionFormat& format);

    /// Reads an integer; the empty text gives 0.
    [[nodiscard]] static std::int64_t fromString(const cAsciiString& text,
                                                 const cNumberConversionFormat& format);
    [[nodiscard]] static std::int64_t fromString(const tConstByteRef& text,
                                                 const cNumberConversionFormat& format);
    [[nodiscard]] static std::int64_t fromString(const kucs::cString& text,
                                                 const cNumberConversionFormat& format);

    /// Reads a double in decimal (signs, digits, '.', exponent); base and symbols unused.
    [[nodiscard]] static double fromStringToDouble(const cAsciiString& text,
                                                   const cNumberConversionFormat& format);
    [[nodiscard]] static double fromStringToDouble(const tConstByteRef& text,
                                                   const cNumberConversionFormat& format);
    [[nodiscard]] static double fromStringToDouble(const kucs::cString& text,
                                                   const cNumberConversionFormat& format);
};

} // namespace kstd

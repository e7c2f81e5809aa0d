// Number conversion: one integer writer and reader and one double writer and reader, shared
// by the three text kinds (8-bit strings and byte arrays as bytes, Unicode strings as code
// points). Integers take fast paths for the standard digit symbols.
#include "kov_core/std/cnumberconversion.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace kstd {

namespace {

using tCodePoints = tArray<unsigned int, tArrayByteLevelTraits<unsigned int>>;

constexpr char lowerDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr char upperDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr unsigned int maxBase = 36;
constexpr unsigned int noDigit = 0xFFFFFFFFu;

[[noreturn]] void throwInvalidFractional(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw cRuntimeException(message, nullptr, 0);
}

// ---- element conversion -------------------------------------------------------------

/// Unit of a text element as the reader compares it: bytes unsigned, code points whole.
inline std::uint32_t unitOf(char c) noexcept { return static_cast<unsigned char>(c); }
inline std::uint32_t unitOf(unsigned int c) noexcept { return c; }

/// Element written for one character: bytes as they are, code points sign-extended like
/// a char appended to a cString.
template <typename T> inline T elementOf(char c) noexcept;
template <> inline char elementOf<char>(char c) noexcept { return c; }
template <> inline unsigned int elementOf<unsigned int>(char c) noexcept {
    return static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(c)));
}

// ---- writing integers ---------------------------------------------------------------

/// "00", "01", ... "99": two decimal digits per division for the standard symbols.
constexpr char decimalPairs[] = "00010203040506070809101112131415161718192021222324252627282930"
                                "31323334353637383940414243444546474849505152535455565758596061"
                                "62636465666768697071727374757677787980818283848586878889909192"
                                "93949596979899";

/// Number of digits of v in base (at least 1).
inline unsigned int digitCount(std::uint64_t v, unsigned int base) noexcept {
    if (base == 10) {
        unsigned int n = 1;
        for (;;) {
            if (v < 10)
                return n;
            if (v < 100)
                return n + 1;
            if (v < 1000)
                return n + 2;
            if (v < 10000)
                return n + 3;
            v /= 10000;
            n += 4;
        }
    }
    if ((base & (base - 1)) == 0) {
        const unsigned int shift = static_cast<unsigned int>(__builtin_ctz(base));
        const unsigned int bits = 64u - static_cast<unsigned int>(__builtin_clzll(v | 1));
        return (bits + shift - 1) / shift;
    }
    unsigned int n = 1;
    while (v >= base) {
        v /= base;
        ++n;
    }
    return n;
}

/// Writes the digits of v backwards so that the last one lands just before end; returns the
/// position of the first digit.
template <typename T>
inline T* writeDigits(T* end, std::uint64_t v, unsigned int base, const char* symbols) noexcept {
    if (base == 10) {
        // Both standard symbol sets share the decimal digits.
        if (std::memcmp(symbols, lowerDigits, 10) == 0) {
            while (v >= 100) {
                const unsigned int pair = static_cast<unsigned int>(v % 100) * 2;
                v /= 100;
                *--end = elementOf<T>(decimalPairs[pair + 1]);
                *--end = elementOf<T>(decimalPairs[pair]);
            }
            if (v >= 10) {
                const unsigned int pair = static_cast<unsigned int>(v) * 2;
                *--end = elementOf<T>(decimalPairs[pair + 1]);
                *--end = elementOf<T>(decimalPairs[pair]);
            } else {
                *--end = elementOf<T>(decimalPairs[v * 2 + 1]);
            }
            return end;
        }
        do {
            *--end = elementOf<T>(symbols[v % 10]);
            v /= 10;
        } while (v != 0);
    } else if ((base & (base - 1)) == 0) {
        const unsigned int shift = static_cast<unsigned int>(__builtin_ctz(base));
        const std::uint64_t mask = base - 1;
        do {
            *--end = elementOf<T>(symbols[v & mask]);
            v >>= shift;
        } while (v != 0);
    } else {
        do {
            *--end = elementOf<T>(symbols[v % base]);
            v /= base;
        } while (v != 0);
    }
    return end;
}

/// Longest text of a 64-bit number without fill: 64 binary digits and a sign.
constexpr unsigned int maxNumberLength = 65;

/// Appends sign, fill up to the fixed width and the digits of magnitude to target.
template <typename T, typename Traits>
void appendInteger(tArray<T, Traits>& target, bool negative, std::uint64_t magnitude,
                   const cNumberConversionFormat& format) {
    const unsigned int base = format.base();
    const char* symbols = format.getDigitSymbolSet();
    if (format.fixedWidth() == 0) {
        // Common case: the text fits a local buffer and goes in with one append.
        T buffer[maxNumberLength];
        T* const end = buffer + maxNumberLength;
        T* first = writeDigits(end, magnitude, base, symbols);
        if (negative)
            *--first = elementOf<T>('-');
        target.append(first, static_cast<unsigned int>(end - first));
        return;
    }
    const unsigned int count = digitCount(magnitude, base);
    const unsigned int own = count + (negative ? 1u : 0u);
    const unsigned int pad = format.fixedWidth() > own ? format.fixedWidth() - own : 0;

    const unsigned int old = target.appendElements(own + pad);
    T* out = target.data(false) + old;
    // The sign stands before the fill: -5 in width 4 is -005.
    if (negative)
        *out++ = elementOf<T>('-');
    const T fill = elementOf<T>(format.leadingDigit());
    for (unsigned int i = 0; i < pad; ++i)
        *out++ = fill;
    (void)writeDigits(out + count, magnitude, base, symbols);
}

template <typename T, typename Traits>
void appendSigned(tArray<T, Traits>& target, std::int64_t value,
                  const cNumberConversionFormat& format) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    appendInteger(target, negative, magnitude, format);
}

// ---- writing doubles ----------------------------------------------------------------

/// The text of value by the double rules of the format.
std::string formatDouble(double value, const cNumberConversionFormat& format) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "+inf" : "-inf";

    std::string out;
    const bool addInteger = format.isAddIntegerPart();
    const unsigned int precision = format.precision();
    const char* symbols = format.getDigitSymbolSet();

    if (value < 0) {
        value = -value;
        if (addInteger)
            out += '-';
    }
    double rounding = 0.5;
    for (unsigned int i = 0; i < precision && rounding != 0.0; ++i)
        rounding /= 10.0;
    value += rounding;

    if (addInteger) {
        if (value >= 1.0) {
            const std::size_t first = out.size();
            for (double y = value; y >= 1.0; y /= 10.0) {
                const double d = std::fmod(y, 10.0);
                if (std::isnan(d))
                    throwInvalidFractional("$KTR$Invalid fractional number (non-factional part)!");
                out += symbols[static_cast<int>(d)];
            }
            std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
        } else {
            out += symbols[0];
        }
    }

    if (format.isAddFractionalPart() && precision != 0) {
        const std::size_t separator = out.size();
        if (addInteger)
            out += '.';
        const std::size_t fractionStart = out.size();
        std::size_t significantEnd = fractionStart;
        for (unsigned int i = 0; i < precision; ++i) {
            if (value == 0.0) {
                // Every further digit is 0: removed anyway, or written in one go.
                if (!format.isRemoveTrainlingZeros())
                    out.append(precision - i, symbols[0]);
                break;
            }
            value *= 10.0;
            const double d = std::fmod(value, 10.0);
            if (std::isnan(d))
                throwInvalidFractional("$KTR$Invalid fractional number!");
            const int digit = static_cast<int>(d);
            out += symbols[digit];
            if (digit != 0)
                significantEnd = out.size();
        }
        if (format.isRemoveTrainlingZeros())
            out.resize(significantEnd == fractionStart ? separator : significantEnd);
    }
    return out;
}

// ---- reading --------------------------------------------------------------------------

/// Throws the invalid-decimal error with the whole text; bytes from 0x80 on become '?'.
[[noreturn]] void throwInvalidDecimal(const char* text, unsigned int length, unsigned int index) {
    kucs::cString whole;
    tCodePoints& points = whole;
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        points.append(c < 0x80 ? static_cast<unsigned int>(c) : static_cast<unsigned int>('?'));
    }
    cSTDExceptions::throwInvalidDecimal(whole, index);
}

[[noreturn]] void throwInvalidDecimal(const unsigned int* text, unsigned int length,
                                      unsigned int index) {
    kucs::cString whole;
    tCodePoints& points = whole;
    if (length != 0)
        points.append(text, length);
    cSTDExceptions::throwInvalidDecimal(whole, index);
}

inline std::uint32_t asciiLower(std::uint32_t c) noexcept { return c - 'A' < 26 ? c + 0x20 : c; }

/// Digit value of c among standard symbols (either case), or noDigit.
inline unsigned int standardDigit(std::uint32_t c) noexcept {
    if (c - '0' < 10)
        return c - '0';
    if (c - 'a' < 26)
        return c - 'a' + 10;
    if (c - 'A' < 26)
        return c - 'A' + 10;
    return noDigit;
}

/// Index of the first of the first base symbols equal to c, ignoring the case of letters.
unsigned int symbolDigit(std::uint32_t c, const char* symbols, unsigned int base) noexcept {
    const std::uint32_t lc = asciiLower(c);
    for (unsigned int k = 0; k < base; ++k)
        if (asciiLower(static_cast<unsigned char>(symbols[k])) == lc)
            return k;
    return noDigit;
}

/// Whether the first base symbols are the standard ones (case-insensitively equal to them).
bool standardSymbols(const char* symbols, unsigned int base) noexcept {
    return std::memcmp(symbols, lowerDigits, base) == 0 ||
           std::memcmp(symbols, upperDigits, base) == 0;
}

template <typename T>
std::int64_t parseInteger(const T* text, unsigned int length,
                          const cNumberConversionFormat& format) {
    unsigned int i = 0;
    if (format.ignoreLeadingSpaces())
        while (i < length && unitOf(text[i]) == ' ')
            ++i;
    bool negative = false;
    if (i < length && unitOf(text[i]) == '-') {
        negative = true;
        ++i;
    }

    unsigned int base = format.base();
    if (format.baseDetectionEnabled() && length - i > 2) {
        const std::uint32_t c0 = unitOf(text[i]);
        const std::uint32_t c1 = unitOf(text[i + 1]);
        if (c0 == '0') {
            unsigned int prefixBase = 0;
            if (c1 == 'x' || c1 == 'h')
                prefixBase = 16;
            else if (c1 == 'd')
                prefixBase = 10;
            else if (c1 == 'b')
                prefixBase = 2;
            if (prefixBase != 0) {
                base = prefixBase;
                i += 2;
            }
        } else if (c0 == '<') {
            std::int64_t value = 0;
            unsigned int prefix = 0;
            if (unitOf(text[i + 2]) == '>') {
                value = static_cast<std::int64_t>(c1) - '0';
                prefix = 3;
            } else {
                if (i + 3 >= length)
                    cSTDExceptions::throwOutOfRange("tArray", "at", cSTDExceptions::Index, i + 3, 0,
                                                    length - 1);
                if (unitOf(text[i + 3]) == '>') {
                    value = (static_cast<std::int64_t>(c1) - '0') * 10 +
                            (static_cast<std::int64_t>(unitOf(text[i + 2])) - '0');
                    prefix = 4;
                }
            }
            if (prefix != 0 && value >= 1 && value <= static_cast<std::int64_t>(maxBase)) {
                base = static_cast<unsigned int>(value);
                i += prefix;
            }
        }
    }

    const char* symbols = format.getDigitSymbolSet();
    const bool standard = standardSymbols(symbols, base);
    std::uint64_t value = 0;
    bool digitSeen = false;
    for (; i < length; ++i) {
        const std::uint32_t c = unitOf(text[i]);
        value *= base;
        if (!digitSeen && c == '-') {
            negative = !negative;
            continue;
        }
        const unsigned int digit = standard ? standardDigit(c) : symbolDigit(c, symbols, base);
        if (digit >= base)
            throwInvalidDecimal(text, length, i);
        value += digit;
        digitSeen = true;
    }
    return static_cast<std::int64_t>(negative ? 0 - value : value);
}

template <typename T>
double parseDouble(const T* text, unsigned int length, const cNumberConversionFormat& format) {
    // Exponents beyond this give 0 or infinity anyway; saturating avoids wrapping.
    constexpr std::uint64_t maxExponent = 0xFFFFFFFFu;
    unsigned int i = 0;
    if (format.ignoreLeadingSpaces())
        while (i < length && unitOf(text[i]) == ' ')
            ++i;

    double mantissa = 0.0;
    double scale = 1.0;
    std::uint64_t exponent = 0;
    bool negativeMantissa = false;
    bool negativeExponent = false;
    bool digitSeen = false;
    bool inExponent = false;
    bool exponentDigitSeen = false;
    bool inFraction = false;
    for (; i < length; ++i) {
        const std::uint32_t c = unitOf(text[i]);
        if (c - '0' < 10) {
            const unsigned int digit = c - '0';
            if (inExponent) {
                exponent = exponent * 10 + digit;
                if (exponent > maxExponent)
                    exponent = maxExponent;
                exponentDigitSeen = true;
            } else if (inFraction) {
                scale /= 10.0;
                mantissa += digit * scale;
            } else {
                mantissa = mantissa * 10.0 + digit;
            }
            digitSeen = true;
        } else if (!digitSeen) {
            if (c == '-')
                negativeMantissa = !negativeMantissa;
            else if (c != '+')
                throwInvalidDecimal(text, length, i);
        } else if (!exponentDigitSeen) {
            if (c == '-') {
                negativeExponent = !negativeExponent;
            } else if (c == 'E' || c == 'e') {
                inExponent = true;
                exponent = 0;
            } else if (c == '.') {
                inFraction = true;
                scale = 1.0;
            } else if (c != '+') {
                throwInvalidDecimal(text, length, i);
            }
        } else {
            throwInvalidDecimal(text, length, i);
        }
    }

    double result = negativeMantissa ? -mantissa : mantissa;
    double factor = negativeExponent ? 0.1 : 10.0;
    for (std::uint64_t e = exponent; e != 0; e >>= 1) {
        if (e & 1)
            result *= factor;
        factor *= factor;
    }
    return result;
}

/// Contiguous characters of a byte view: the proxy's own memory when it hands out the whole
/// range at once, else a copy in scratch.
const char* viewChars(const cNumberConversion::tConstByteRef& text, std::vector<char>& scratch) {
    const unsigned int length = text.length();
    if (length == 0)
        return nullptr;
    const unsigned int block = text.proxyPreferredBlockSize();
    if (block == 0 || length <= block)
        return text.proxyProvideData(0, length);
    scratch.resize(length);
    text.proxyCopyPartTo(scratch.data(), 0, length);
    return scratch.data();
}

const tCodePoints& codePoints(const kucs::cString& s) { return s; }

} // namespace

cAsciiString cNumberConversion::toString(std::int64_t value,
                                         const cNumberConversionFormat& format) {
    cAsciiString s;
    toString(s, value, format);
    return s;
}

cAsciiString cNumberConversion::toString(std::uint64_t value,
                                         const cNumberConversionFormat& format) {
    cAsciiString s;
    toString(s, value, format);
    return s;
}

void cNumberConversion::toString(cAsciiString& target, std::int64_t value,
                                 const cNumberConversionFormat& format) {
    appendSigned<char, tArrayAsciiStringTraits<char>>(target, value, format);
}

void cNumberConversion::toString(cAsciiString& target, std::uint64_t value,
                                 const cNumberConversionFormat& format) {
    appendInteger<char, tArrayAsciiStringTraits<char>>(target, false, value, format);
}

void cNumberConversion::toString(tByteArray& target, std::int64_t value,
                                 const cNumberConversionFormat& format) {
    appendSigned(target, value, format);
}

void cNumberConversion::toString(tByteArray& target, std::uint64_t value,
                                 const cNumberConversionFormat& format) {
    appendInteger(target, false, value, format);
}

void cNumberConversion::toString(kucs::cString& target, std::int64_t value,
                                 const cNumberConversionFormat& format) {
    appendSigned<unsigned int, tArrayByteLevelTraits<unsigned int>>(target, value, format);
}

void cNumberConversion::toString(kucs::cString& target, std::uint64_t value,
                                 const cNumberConversionFormat& format) {
    appendInteger<unsigned int, tArrayByteLevelTraits<unsigned int>>(target, false, value, format);
}

cAsciiString cNumberConversion::toStringFromDouble(double value,
                                                   const cNumberConversionFormat& format) {
    cAsciiString s;
    toStringFromDouble(s, value, format);
    return s;
}

void cNumberConversion::toStringFromDouble(cAsciiString& target, double value,
                                           const cNumberConversionFormat& format) {
    const std::string text = formatDouble(value, format);
    target.append(text.data(), static_cast<unsigned int>(text.size()));
}

void cNumberConversion::toStringFromDouble(tByteRef& target, double value,
                                           const cNumberConversionFormat& format) {
    const std::string text = formatDouble(value, format);
    target.append(text.data(), static_cast<unsigned int>(text.size()));
}

void cNumberConversion::toStringFromDouble(kucs::cString& target, double value,
                                           const cNumberConversionFormat& format) {
    const std::string text = formatDouble(value, format);
    tCodePoints& points = target;
    for (const char c : text)
        points.append(elementOf<unsigned int>(c));
}

std::int64_t cNumberConversion::fromString(const cAsciiString& text,
                                           const cNumberConversionFormat& format) {
    return parseInteger(text.c_str(), text.length(), format);
}

std::int64_t cNumberConversion::fromString(const tConstByteRef& text,
                                           const cNumberConversionFormat& format) {
    std::vector<char> scratch;
    return parseInteger(viewChars(text, scratch), text.length(), format);
}

std::int64_t cNumberConversion::fromString(const kucs::cString& text,
                                           const cNumberConversionFormat& format) {
    const tCodePoints& points = codePoints(text);
    return parseInteger(points.data(true), points.length(), format);
}

double cNumberConversion::fromStringToDouble(const cAsciiString& text,
                                             const cNumberConversionFormat& format) {
    return parseDouble(text.c_str(), text.length(), format);
}

double cNumberConversion::fromStringToDouble(const tConstByteRef& text,
                                             const cNumberConversionFormat& format) {
    std::vector<char> scratch;
    return parseDouble(viewChars(text, scratch), text.length(), format);
}

double cNumberConversion::fromStringToDouble(const kucs::cString& text,
                                             const cNumberConversionFormat& format) {
    const tCodePoints& points = codePoints(text);
    return parseDouble(points.data(true), points.length(), format);
}

} // namespace kstd

// Number conversion: one integer writer and reader and one double writer and reader, shared
// by the three text kinds (8-bit strings and byte arrays as bytes, Unicode strings as code
// points). Integers take fast paths for the standard digit symbols.
#include "kov_core/std/cnumberconversion.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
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
//
// The format rules define the text of a double by double arithmetic: add 0.5 / 10^precision,
// take the integer digits by repeated fmod and division by 10, the fractional digits by
// repeated multiplication by 10 and fmod. The writer below replays exactly that arithmetic on
// integers (every rounded multiplication and division is rounded the same way), so the text
// is the same to the last digit, without one fmod per digit.

/// Digits a double holds; precisions beyond a value's 17th significant digit only showed
/// rounding noise and overflowed to infinity after some 300 digits.
constexpr unsigned int heldDigits = 17;
/// Largest useful precision: the 17th significant digit of the smallest subnormal.
constexpr unsigned int maxUsefulPrecision = 340;

/// 0.5 divided precision times by 10.0, for every useful precision (0 once it underflows).
constexpr std::array<double, maxUsefulPrecision + 1> roundingTerms = [] {
    std::array<double, maxUsefulPrecision + 1> terms{};
    double rounding = 0.5;
    for (double& term : terms) {
        term = rounding;
        rounding /= 10.0;
    }
    return terms;
}();

/// Fractional digits written for a value of this magnitude: precisions up to 17 as given,
/// larger ones no further than the value's 17th significant digit (digits behind it are 0).
unsigned int usefulPrecision(double magnitude, unsigned int precision) noexcept {
    if (precision <= heldDigits)
        return precision;
    int last = static_cast<int>(heldDigits);
    if (magnitude != 0.0) {
        const int leading = static_cast<int>(std::floor(std::log10(magnitude)));
        last = std::max(last, static_cast<int>(heldDigits) - 1 - leading);
    }
    return std::min(precision, static_cast<unsigned int>(last));
}

/// A finite double >= 0 as m * 2^e with m < 2^53 and e >= -1074 (the exponent of the
/// subnormals), on which the double operations of the format rules are replayed exactly.
struct cBinaryValue {
    std::uint64_t m;
    int e;
};

constexpr std::uint64_t twoTo53 = std::uint64_t(1) << 53;
/// Largest exponent of a finite double in this form.
constexpr int maxBinaryExponent = 971;

cBinaryValue decompose(double v) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    const int biased = static_cast<int>(bits >> 52) & 0x7FF;
    if (biased == 0)
        return {fraction, -1074};
    return {fraction | (std::uint64_t(1) << 52), biased - 1075};
}

/// x = x * 10.0 as the double multiplication rounds it (to nearest, ties to even). Returns
/// false when the product overflows to infinity.
inline bool timesTen(cBinaryValue& x) noexcept {
    std::uint64_t p = x.m * 10;
    if (x.m >= twoTo53 / 2) [[likely]] {
        // A full mantissa: the product has 56 or 57 bits. Both roundings without a branch
        // (which way a digit rounds follows the data): adding half - 1 and the kept lowest
        // bit carries exactly when the rest is above half, or half with that bit odd.
        const std::uint64_t wide = p >> 56;
        const std::uint64_t by3 = (p + 3 + ((p >> 3) & 1)) >> 3;
        const std::uint64_t by4 = (p + 7 + ((p >> 4) & 1)) >> 4;
        p = wide != 0 ? by4 : by3;
        // Rounded up to 2^53: one bit less.
        const std::uint64_t carry = p >> 53;
        x.m = p >> carry;
        x.e += static_cast<int>(3 + wide + carry);
        return x.e <= maxBinaryExponent;
    }
    if (p >= twoTo53) {
        const int shift = std::bit_width(p) - 53; // 1 .. 4
        const std::uint64_t half = std::uint64_t(1) << (shift - 1);
        const std::uint64_t rest = p & ((half << 1) - 1);
        p >>= shift;
        p += static_cast<std::uint64_t>(rest > half) |
             (static_cast<std::uint64_t>(rest == half) & p & 1);
        x.e += shift;
        if (p == twoTo53) {
            p >>= 1;
            ++x.e;
        }
    }
    x.m = p;
    return x.e <= maxBinaryExponent;
}

/// x = x / 10.0 as the double division rounds it; x >= 2^53, so the result stays normal.
inline void divideByTen(cBinaryValue& x) noexcept {
    // m * 2^11 still fits 64 bits, and its quotient keeps more than 53 bits for rounding.
    const std::uint64_t n = x.m << 11;
    std::uint64_t q = n / 10;
    const bool inexact = n % 10 != 0;
    const int shift = std::bit_width(q) - 53;
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    const std::uint64_t rest = q & ((half << 1) - 1);
    q >>= shift;
    q += static_cast<std::uint64_t>(rest > half) |
         (static_cast<std::uint64_t>(rest == half) & (static_cast<std::uint64_t>(inexact) | q) & 1);
    x.m = q;
    x.e += shift - 11;
    if (x.m == twoTo53) {
        x.m >>= 1;
        ++x.e;
    }
}

/// floor(x) mod 10: the digit fmod(x, 10.0) truncated gives.
inline unsigned int lastIntegerDigit(const cBinaryValue& x) noexcept {
    if (x.e >= 0) {
        // 2^e mod 10 repeats 2, 4, 8, 6 from e = 1 on.
        static constexpr unsigned int powerOfTwo[4] = {6, 2, 4, 8};
        const unsigned int factor = x.e == 0 ? 1 : powerOfTwo[x.e % 4];
        return static_cast<unsigned int>(x.m % 10) * factor % 10;
    }
    if (x.e <= -53)
        return 0;
    return static_cast<unsigned int>((x.m >> -x.e) % 10);
}

/// Longest text before the zeros behind the useful precision: sign, 309 integer digits,
/// separator and the fractional digits.
constexpr unsigned int maxDoubleText = 1 + 309 + 1 + maxUsefulPrecision;

/// The text of a double: text[0, length) followed by zeroPad digits 0 (the digits behind
/// the useful precision when trailing zeros are kept).
struct cDoubleText {
    char text[maxDoubleText];
    unsigned int length = 0;
    unsigned int zeroPad = 0;
};

/// Writes the integer digits of v >= 1 at out; returns the end.
char* writeIntegerPart(char* out, double v, const char* symbols) {
    cBinaryValue y = decompose(v);
    // Above 2^53 the divisions by 10.0 round: replay them, collecting the digits backwards.
    char high[310];
    unsigned int highCount = 0;
    while (y.e > 0) {
        high[highCount++] = symbols[lastIntegerDigit(y)];
        divideByTen(y);
    }
    // Below 2^53 floor(y / 10.0) = floor(y) / 10 exactly: the digits of floor(y).
    const std::uint64_t n = y.e == 0 ? y.m : y.m >> -y.e;
    char digits[20];
    char* const end = digits + sizeof(digits);
    const char* first = writeDigits(end, n, 10, symbols);
    out = std::copy(first, static_cast<const char*>(end), out);
    while (highCount != 0)
        *out++ = high[--highCount];
    return out;
}

/// The text of value by the double rules of the format.
void formatDouble(double value, const cNumberConversionFormat& format, cDoubleText& result) {
    char* out = result.text;
    if (std::isnan(value)) {
        result.length = 3;
        std::memcpy(out, "nan", 3);
        return;
    }
    if (std::isinf(value)) {
        result.length = 4;
        std::memcpy(out, value > 0 ? "+inf" : "-inf", 4);
        return;
    }

    const bool addInteger = format.isAddIntegerPart();
    const char* symbols = format.getDigitSymbolSet();
    if (value < 0) {
        value = -value;
        if (addInteger)
            *out++ = '-';
    }
    const unsigned int precision = usefulPrecision(value, format.precision());
    value += roundingTerms[precision];

    if (addInteger) {
        if (value >= 1.0)
            out = writeIntegerPart(out, value, symbols);
        else
            *out++ = symbols[0];
    }

    if (format.isAddFractionalPart() && format.precision() != 0) {
        char* const separator = out;
        if (addInteger)
            *out++ = '.';
        char* const fractionStart = out;
        char* significantEnd = out;
        if (value == 0.0) {
            // Every digit is 0 (possible only beyond the rounding term's underflow).
            std::memset(out, symbols[0], precision);
            out += precision;
        } else {
            cBinaryValue x = decompose(value);
            for (unsigned int i = 0; i < precision; ++i) {
                if (!timesTen(x))
                    throwInvalidFractional("$KTR$Invalid fractional number!");
                const unsigned int digit = lastIntegerDigit(x);
                *out++ = symbols[digit];
                significantEnd = digit != 0 ? out : significantEnd;
            }
        }
        if (format.isRemoveTrainlingZeros())
            out = significantEnd == fractionStart ? separator : significantEnd;
        else
            result.zeroPad = format.precision() - precision;
    }
    result.length = static_cast<unsigned int>(out - result.text);
}

/// Appends n copies of c to a byte view, in blocks.
void appendRepeated(cNumberConversion::tByteRef& target, char c, unsigned int n) {
    char block[256];
    std::memset(block, c, sizeof(block));
    while (n != 0) {
        const unsigned int part = std::min<unsigned int>(n, sizeof(block));
        target.append(block, part);
        n -= part;
    }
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
    cDoubleText text;
    formatDouble(value, format, text);
    target.append(text.text, text.length);
    if (text.zeroPad != 0)
        target.appendElements(text.zeroPad, format.getDigitSymbolSet()[0]);
}

void cNumberConversion::toStringFromDouble(tByteRef& target, double value,
                                           const cNumberConversionFormat& format) {
    cDoubleText text;
    formatDouble(value, format, text);
    target.append(text.text, text.length);
    appendRepeated(target, format.getDigitSymbolSet()[0], text.zeroPad);
}

void cNumberConversion::toStringFromDouble(kucs::cString& target, double value,
                                           const cNumberConversionFormat& format) {
    cDoubleText text;
    formatDouble(value, format, text);
    tCodePoints& points = target;
    if (text.length != 0) {
        const unsigned int old = points.appendElements(text.length);
        unsigned int* const out = points.data(false) + old;
        for (unsigned int i = 0; i < text.length; ++i)
            out[i] = elementOf<unsigned int>(text.text[i]);
    }
    if (text.zeroPad != 0)
        points.appendElements(text.zeroPad, elementOf<unsigned int>(format.getDigitSymbolSet()[0]));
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

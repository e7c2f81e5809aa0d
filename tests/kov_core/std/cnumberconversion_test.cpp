// Number conversion: reading and writing integers and doubles by the format's rules, the
// same results for 8-bit strings, byte arrays/views and Unicode strings, and the errors.
#include "kov_core/std/cnumberconversion.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "../exceptiontext.h"
#include "kov_core/std/coutofrangeexception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using kstd::cAsciiString;
using kstd::cNumberConversion;
using kstd::cNumberConversionFormat;

namespace {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
using tConstByteRef = kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>;
using tByteRef = kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>>;

std::string str(const cAsciiString& s) { return std::string(s.c_str(), s.length()); }
std::string str(const tByteArray& a) { return std::string(a.data(true), a.length()); }
std::string str(const kucs::cString& s) {
    std::string out;
    for (unsigned int i = 0; i < s.length(); ++i)
        out += static_cast<char>(s[i]);
    return out;
}

/// Formats used by the tables, by name.
enum FormatKind { Default, Base16, Base16NoDetect, NoSpaces, UpperHex, Width4, Width4Blank };

cNumberConversionFormat makeFormat(FormatKind kind) {
    cNumberConversionFormat f;
    switch (kind) {
    case Default:
        break;
    case Base16:
        f.setBase(16);
        break;
    case Base16NoDetect:
        f.setBase(16);
        f.setBaseDetectionEnabled(false);
        break;
    case NoSpaces:
        f.setIgnoreLeadingSpaces(false);
        break;
    case UpperHex:
        f.setBase(16);
        f.setDigitCase(cNumberConversionFormat::UpperCaseDigits);
        break;
    case Width4:
        f.setFixedWidth(4);
        break;
    case Width4Blank:
        f.setFixedWidth(4);
        f.setLeadingDigit(' ');
        break;
    }
    return f;
}

/// Parses text as each of the three text kinds; all must agree (value or error index).
struct ParseResult {
    bool failed = false;
    std::int64_t value = 0;
    unsigned int errorIndex = 0;
    std::string message;
};

template <typename F> ParseResult attempt(F parse) {
    ParseResult r;
    try {
        r.value = parse();
    } catch (const kstd::cRuntimeException& e) {
        r.failed = true;
        r.message = kovtest::exceptionText(e);
        const std::string marker = "Character at index ";
        const std::size_t at = kovtest::exceptionText(e).find(marker);
        if (at != std::string::npos)
            r.errorIndex =
                static_cast<unsigned int>(std::stoul(kovtest::exceptionText(e).substr(at + marker.size())));
    }
    return r;
}

} // namespace

TEST(cNumberConversionTest, ReadsIntegersByTheFormatRules) {
    struct Row {
        const char* text;
        FormatKind format;
        bool fails;
        std::int64_t value; // or the error index
    } rows[] = {
        {"0x1A", Default, false, 26},
        {"0h1f", Default, false, 31},
        {"0d12", Default, false, 12},
        {"0b101", Default, false, 5},
        {"<16>ff", Default, false, 255},
        {"<2>101", Default, false, 5},
        {"<36>Zz", Default, false, 35 * 36 + 35},
        {"<1>0", Default, false, 0}, // base 1 knows only the symbol 0
        {" 42", Default, false, 42},
        {"  -0x10", Default, false, -16},
        {"", Default, false, 0},
        {"   ", Default, false, 0},
        {"-", Default, false, 0},
        {"--5", Default, false, 5},
        {"-x-5", Default, true, 1},   // prefix needs "0x"
        {"0x-5", Default, false, -5}, // a minus before the first digit
        {"007", Default, false, 7},
        {"18446744073709551615", Default, false, -1}, // wraps modulo 2^64
        {"9223372036854775808", Default, false, std::numeric_limits<std::int64_t>::min()},
        {"42 ", Default, true, 2},
        {"+42", Default, true, 0},
        {"0x", Default, true, 1},   // too short for a prefix
        {"0X10", Default, true, 1}, // upper-case X is no prefix
        {"4-2", Default, true, 1},
        {"1a", Default, true, 1},    // 'a' is no digit in base 10
        {"<40>1", Default, true, 0}, // base out of range: no prefix
        {"<0>1", Default, true, 0},
        {"ff", Base16, false, 255},
        {"FF", Base16, false, 255},
        {"0b1", Base16, false, 1}, // the prefix wins over the format's base
        {"0d10", Base16, false, 10},
        {"0b1", Base16NoDetect, false, 0xb1},
        {"<16>f", Base16NoDetect, true, 0},
        {" 1", NoSpaces, true, 0},
        {"-1", NoSpaces, false, -1},
        {"fF", UpperHex, false, 255}, // letter case of digits is ignored
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const cNumberConversionFormat format = makeFormat(r.format);
        const cAsciiString ascii(r.text);
        const tByteArray bytes(r.text, static_cast<unsigned int>(std::strlen(r.text)));
        const tConstByteRef view(bytes, 0);
        kucs::cString unicode(r.text);

        const ParseResult results[] = {
            attempt([&] { return cNumberConversion::fromString(ascii, format); }),
            attempt([&] { return cNumberConversion::fromString(view, format); }),
            attempt([&] { return cNumberConversion::fromString(unicode, format); }),
        };
        for (const ParseResult& result : results) {
            EXPECT_EQ(result.failed, r.fails) << result.message;
            if (r.fails)
                EXPECT_EQ(result.errorIndex, static_cast<unsigned int>(r.value));
            else
                EXPECT_EQ(result.value, r.value);
        }
    }
}

TEST(cNumberConversionTest, ReadErrorNamesTheWholeTextWithNonAsciiAsQuestionMark) {
    const cNumberConversionFormat format;
    const ParseResult ascii = attempt([&] {
        return cNumberConversion::fromString(cAsciiString("1\xE4"
                                                          "2"),
                                             format);
    });
    EXPECT_EQ(ascii.message,
              "Invalid decimal number (\"1?2\"). Character at index 1 not points to digit!");

    // A code point above 0xFF matches no symbol, even one whose low byte would.
    kucs::cString wide("1");
    wide.append(0x131u);
    const ParseResult unicode =
        attempt([&] { return cNumberConversion::fromString(wide, format); });
    EXPECT_TRUE(unicode.failed);
    EXPECT_EQ(unicode.errorIndex, 1u);
}

TEST(cNumberConversionTest, UnclosedAnglePrefixRaisesTheArrayIndexError) {
    const cNumberConversionFormat format;
    try {
        (void)cNumberConversion::fromString(cAsciiString("<12"), format);
        FAIL() << "no exception";
    } catch (const kstd::cOutOfRangeException& e) {
        EXPECT_EQ(e.container(), "tArray");
        EXPECT_EQ(e.operation(), "at");
        EXPECT_EQ(e.outOfRangeType(), kstd::cSTDExceptions::Index);
        EXPECT_EQ(e.errornousValue(), 3);
        EXPECT_EQ(e.maxValue(), 2);
    }
    EXPECT_THROW((void)cNumberConversion::fromString(kucs::cString(" -<12"), format),
                 kstd::cOutOfRangeException);
}

TEST(cNumberConversionTest, CustomDigitSymbolsAreMatchedFirstToLast) {
    cNumberConversionFormat format(3);
    format.setDigitSymbol(0, 'o');
    format.setDigitSymbol(1, 'I');
    format.setDigitSymbol(2, '#');
    EXPECT_EQ(cNumberConversion::fromString(cAsciiString("Ii#o"), format), 1 * 27 + 1 * 9 + 2 * 3);
    EXPECT_EQ(str(cNumberConversion::toString(std::int64_t(-15), format)), "-I#o");
    EXPECT_THROW((void)cNumberConversion::fromString(cAsciiString("I0"), format),
                 kstd::cRuntimeException);
}

TEST(cNumberConversionTest, WritesIntegersByTheFormatRules) {
    constexpr std::int64_t minInt = std::numeric_limits<std::int64_t>::min();
    struct Row {
        std::int64_t value;
        bool asUnsigned;
        FormatKind format;
        const char* expected;
    } rows[] = {
        {0, false, Default, "0"},
        {0, false, Base16, "0"},
        {255, false, Base16, "ff"},
        {-255, false, Base16, "-ff"},
        {255, false, UpperHex, "FF"},
        {-5, false, Width4, "-005"},
        {-5, false, Width4Blank, "-  5"},
        {5, false, Width4, "0005"},
        {12345, false, Width4, "12345"}, // already wider: unchanged
        {-123, false, Width4, "-123"},
        {minInt, false, Default, "-9223372036854775808"},
        {-1, true, Default, "18446744073709551615"}, // unsigned: never a sign
        {-1, true, Base16, "ffffffffffffffff"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expected);
        const cNumberConversionFormat format = makeFormat(r.format);
        cAsciiString ascii("ab");
        tByteArray bytes("ab", 2);
        kucs::cString unicode("ab");
        if (r.asUnsigned) {
            const auto v = static_cast<std::uint64_t>(r.value);
            EXPECT_EQ(str(cNumberConversion::toString(v, format)), r.expected);
            cNumberConversion::toString(ascii, v, format);
            cNumberConversion::toString(bytes, v, format);
            cNumberConversion::toString(unicode, v, format);
        } else {
            EXPECT_EQ(str(cNumberConversion::toString(r.value, format)), r.expected);
            cNumberConversion::toString(ascii, r.value, format);
            cNumberConversion::toString(bytes, r.value, format);
            cNumberConversion::toString(unicode, r.value, format);
        }
        // Appended behind existing text; the width counts the number's own text.
        const std::string expected = std::string("ab") + r.expected;
        EXPECT_EQ(str(ascii), expected);
        EXPECT_EQ(ascii.c_str()[ascii.length()], '\0');
        EXPECT_EQ(str(bytes), expected);
        EXPECT_EQ(str(unicode), expected);
    }
}

TEST(cNumberConversionTest, WrittenIntegersReadBackInEveryBase) {
    const std::int64_t values[] = {0,
                                   1,
                                   -1,
                                   35,
                                   36,
                                   -1295,
                                   1234567890123,
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
    for (unsigned int base = 2; base <= 36; ++base) {
        cNumberConversionFormat format(base);
        format.setBaseDetectionEnabled(false);
        for (const std::int64_t v : values) {
            SCOPED_TRACE(testing::Message() << "base " << base << " value " << v);
            EXPECT_EQ(cNumberConversion::fromString(cNumberConversion::toString(v, format), format),
                      v);
        }
    }
}

TEST(cNumberConversionTest, WritesDoublesByTheFormatRules) {
    enum Mod { None, Precision0, Precision3Keep, NoInteger, NoFraction };
    struct Row {
        double value;
        Mod mod;
        const char* expected;
    } rows[] = {
        {1.5, None, "1.5"},
        {2.0, None, "2"},
        {-0.25, None, "-0.25"},
        {0.0, None, "0"},
        {-0.0, None, "0"},
        {-1e-20, None, "-0"},
        {12.375, None, "12.375"},
        {0.1, None, "0.1"},
        {100000.0, None, "100000"},
        {2.5, Precision0, "3"},
        {2.4, Precision0, "2"},
        {1.5, Precision3Keep, "1.500"},
        {0.0, Precision3Keep, "0.000"},
        {-1.25, NoInteger, "25"},
        {3.0, NoInteger, ""},
        {-1.75, NoFraction, "-1"},
        {std::nan(""), None, "nan"},
        {std::numeric_limits<double>::infinity(), None, "+inf"},
        {-std::numeric_limits<double>::infinity(), NoInteger, "-inf"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expected);
        cNumberConversionFormat format;
        switch (r.mod) {
        case None:
            break;
        case Precision0:
            format.setPrecision(0);
            break;
        case Precision3Keep:
            format.setPrecision(3);
            format.setRemoveTrailingZeros(false);
            break;
        case NoInteger:
            format.addIntegerPart(false);
            break;
        case NoFraction:
            format.addFractionalPart(false);
            break;
        }
        EXPECT_EQ(str(cNumberConversion::toStringFromDouble(r.value, format)), r.expected);

        cAsciiString ascii("=");
        tByteArray bytes("=", 1);
        tByteRef view(bytes, 0);
        kucs::cString unicode("=");
        cNumberConversion::toStringFromDouble(ascii, r.value, format);
        cNumberConversion::toStringFromDouble(view, r.value, format);
        cNumberConversion::toStringFromDouble(unicode, r.value, format);
        const std::string expected = std::string("=") + r.expected;
        EXPECT_EQ(str(ascii), expected);
        EXPECT_EQ(str(bytes), expected);
        EXPECT_EQ(view.length(), expected.size());
        EXPECT_EQ(str(unicode), expected);
    }
}

TEST(cNumberConversionTest, DoubleBeyondTheFractionArithmeticFails) {
    // Scaling the fraction of a value near the largest double overflows to infinity.
    const cNumberConversionFormat format;
    try {
        (void)cNumberConversion::toStringFromDouble(std::numeric_limits<double>::max(), format);
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Invalid fractional number!");
    }
    cNumberConversionFormat integerOnly;
    integerOnly.addFractionalPart(false);
    EXPECT_EQ(str(cNumberConversion::toStringFromDouble(1e20, integerOnly)),
              "100000000000000000000");
}

namespace {

/// The double writer as the format rules state it, one fmod per digit: the model the writer
/// must match to the last digit. Returns "throws" where the arithmetic overflows.
std::string referenceDouble(double value, const cNumberConversionFormat& format) {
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
            std::string digits;
            for (double y = value; y >= 1.0; y /= 10.0)
                digits += symbols[static_cast<int>(std::fmod(y, 10.0))];
            out.append(digits.rbegin(), digits.rend());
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
            value *= 10.0;
            const double d = std::fmod(value, 10.0);
            if (std::isnan(d))
                return "throws";
            out += symbols[static_cast<int>(d)];
            if (d >= 1.0)
                significantEnd = out.size();
        }
        if (format.isRemoveTrainlingZeros())
            out.resize(significantEnd == fractionStart ? separator : significantEnd);
    }
    return out;
}

/// The text written for value into a new string and, with allTargets, into the three
/// appending targets as well; they must agree.
std::string writtenDouble(double value, const cNumberConversionFormat& format,
                          bool allTargets = true) {
    std::string fresh;
    try {
        fresh = str(cNumberConversion::toStringFromDouble(value, format));
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Invalid fractional number!");
        return "throws";
    }
    if (!allTargets)
        return fresh;
    cAsciiString ascii("=");
    tByteArray bytes("=", 1);
    tByteRef view(bytes, 0);
    kucs::cString unicode("=");
    cNumberConversion::toStringFromDouble(ascii, value, format);
    cNumberConversion::toStringFromDouble(view, value, format);
    cNumberConversion::toStringFromDouble(unicode, value, format);
    EXPECT_EQ(str(ascii), "=" + fresh);
    EXPECT_EQ(str(bytes), "=" + fresh);
    EXPECT_EQ(str(unicode), "=" + fresh);
    return fresh;
}

/// Default format with the given precision and flags.
cNumberConversionFormat doubleFormat(unsigned int precision, bool removeZeros = true,
                                     bool integer = true, bool fraction = true) {
    cNumberConversionFormat f;
    f.setPrecision(precision);
    f.setRemoveTrailingZeros(removeZeros);
    f.addIntegerPart(integer);
    f.addFractionalPart(fraction);
    return f;
}

} // namespace

TEST(cNumberConversionTest, WrittenDoublesMatchTheFloatingPointRulesDigitForDigit) {
    // Values of every magnitude the arithmetic meets: random bit patterns, decimal fractions,
    // integers around 2^53 and 2^64, halves at the rounding limit, subnormals and the extremes.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  0.5,
                                  0.05,
                                  0.125,
                                  2.5,
                                  9.5,
                                  99.99999999999999,
                                  123.456,
                                  0.1,
                                  0.3,
                                  2.675,
                                  1e-5,
                                  1e15,
                                  1e16,
                                  1e17,
                                  123456789012345678.0,
                                  9007199254740991.0,
                                  9007199254740993.0,
                                  18446744073709551615.0,
                                  1e22,
                                  1e23,
                                  std::ldexp(1.0, 70),
                                  std::ldexp(1.0, 1000),
                                  1e300,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::max() / 1e10,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::epsilon()};
    std::mt19937_64 rng(20261214);
    for (int i = 0; i < 300; ++i) {
        double bits;
        const std::uint64_t pattern = rng();
        std::memcpy(&bits, &pattern, sizeof(bits));
        if (std::isfinite(bits))
            values.push_back(bits);
        values.push_back(static_cast<double>(rng() % 2000000) / 1000.0);
        values.push_back(
            std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 160) - 90));
    }
    const unsigned int precisions[] = {0, 1, 2, 3, 6, 9, 13, 14, 15, 16, 17};
    unsigned int mismatches = 0;
    for (const unsigned int precision : precisions) {
        for (int flags = 0; flags < 8; ++flags) {
            const cNumberConversionFormat format =
                doubleFormat(precision, flags & 1, (flags & 2) == 0, (flags & 4) == 0);
            for (const double v : values) {
                for (const double signedValue : {v, -v}) {
                    const std::string expected = referenceDouble(signedValue, format);
                    const std::string written = writtenDouble(signedValue, format, false);
                    if (written != expected && ++mismatches <= 10)
                        ADD_FAILURE()
                            << std::hexfloat << signedValue << " precision " << precision
                            << " flags " << flags << ": " << written << " != " << expected;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST(cNumberConversionTest, WrittenDoublesKeepTheTextOfTheArithmetic) {
    // Digits as the double arithmetic yields them, including its rounding noise.
    const struct Row {
        double value;
        unsigned int precision;
        const char* expected;
    } rows[] = {
        {123.456, 14, "123.45599999999998"},
        {123.456, 3, "123.456"},
        {0.1, 17, "0.1"},
        {2.675, 2, "2.68"},
        {1e17, 14, "100000000000000000.00000246002684"},
        {123456789012345678.0, 14, "123456789012345680.88440280444084"},
        {1e-5, 14, "0.00001"},
        {1e22, 0, "10000000000000000000000"},
        {1e-20, 25, "0.00000000000000000001"}, // within the digits the value holds
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expected);
        EXPECT_EQ(writtenDouble(r.value, doubleFormat(r.precision)), r.expected);
    }
}

TEST(cNumberConversionTest, PrecisionsBeyondTheHeldDigitsWriteZerosThere) {
    // More digits than a double holds used to scale the value into infinity and fail.
    EXPECT_EQ(writtenDouble(1.5, doubleFormat(400)), "1.5");
    EXPECT_EQ(writtenDouble(-1.5, doubleFormat(30)), "-1.5");
    EXPECT_EQ(writtenDouble(1.5, doubleFormat(400, false)), "1.5" + std::string(399, '0'));
    EXPECT_EQ(writtenDouble(0.0, doubleFormat(400, false)), "0." + std::string(400, '0'));
    EXPECT_EQ(writtenDouble(0.25, doubleFormat(0xFFFF, true, false)), "25");
    // Up to the value's 17th significant digit the text is that of the arithmetic.
    const struct Row {
        double value;
        unsigned int useful; // fractional digits up to the 17th significant one
    } rows[] = {{1.5, 17}, {123.456, 17}, {1e-20, 36}, {3e-300, 316},
                {std::numeric_limits<double>::denorm_min(), 340}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.useful);
        const std::string expected = referenceDouble(r.value, doubleFormat(r.useful, false));
        EXPECT_EQ(writtenDouble(r.value, doubleFormat(r.useful, false)), expected);
        EXPECT_EQ(writtenDouble(r.value, doubleFormat(r.useful + 100, false)),
                  expected + std::string(100, '0'));
    }
}

TEST(cNumberConversionTest, ReadsDoublesByTheFormatRules) {
    struct Row {
        const char* text;
        bool fails;
        double value; // or the error index
    } rows[] = {
        {"1.5E2", false, 150.0},
        {"2e-1", false, 0.2},
        {"5e+3", false, 5000.0},
        {"1.2.3", false, 1.5}, // a second '.' restarts the fraction scale
        {" 3", false, 3.0},
        {"-2.5", false, -2.5},
        {"--2", false, 2.0},
        {"+2", false, 2.0},
        {"1e", false, 1.0},
        {"1-2", false, 12.0}, // a minus after a digit flips the exponent's sign only
        {"2-e1", false, 0.2},
        {"", false, 0.0},
        {"1e999", false, std::numeric_limits<double>::infinity()},
        {".5", true, 0},
        {"e5", true, 0},
        {"1 2", true, 1},
        {"1e2x", true, 3},
        {"1e2.", true, 3},
        {"nan", true, 0},
        {"-inf", true, 1},
    };
    const cNumberConversionFormat format;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const tByteArray bytes(r.text, static_cast<unsigned int>(std::strlen(r.text)));
        const tConstByteRef view(bytes, 0);
        const kucs::cString unicode(r.text);
        double results[3] = {};
        unsigned int errors[3] = {};
        int failures = 0;
        for (int kind = 0; kind < 3; ++kind) {
            try {
                results[kind] =
                    kind == 0 ? cNumberConversion::fromStringToDouble(cAsciiString(r.text), format)
                    : kind == 1 ? cNumberConversion::fromStringToDouble(view, format)
                                : cNumberConversion::fromStringToDouble(unicode, format);
            } catch (const kstd::cRuntimeException& e) {
                ++failures;
                const std::string marker = "Character at index ";
                errors[kind] = static_cast<unsigned int>(
                    std::stoul(kovtest::exceptionText(e).substr(kovtest::exceptionText(e).find(marker) + marker.size())));
            }
        }
        EXPECT_EQ(failures, r.fails ? 3 : 0);
        for (int kind = 0; kind < 3; ++kind) {
            if (r.fails)
                EXPECT_EQ(errors[kind], static_cast<unsigned int>(r.value));
            else
                EXPECT_DOUBLE_EQ(results[kind], r.value);
        }
    }
}

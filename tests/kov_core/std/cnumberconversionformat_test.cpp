// The number format: defaults, checked base and digit-symbol access, the symbol sets of
// the digit case, and the public base-prefix detection.
#include "kov_core/std/cnumberconversionformat.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "../exceptiontext.h"
#include "kov_core/std/coutofrangeexception.h"

#include <gtest/gtest.h>

#include <string>

using kstd::cNumberConversionFormat;

TEST(cNumberConversionFormatTest, DefaultsAndMemberwiseCopy) {
    cNumberConversionFormat f;
    EXPECT_EQ(f.base(), 10u);
    EXPECT_EQ(f.fixedWidth(), 0u);
    EXPECT_EQ(f.leadingDigit(), '0');
    EXPECT_EQ(f.digitCase(), cNumberConversionFormat::LowerCaseDigits);
    EXPECT_TRUE(f.ignoreLeadingSpaces());
    EXPECT_TRUE(f.baseDetectionEnabled());
    EXPECT_STREQ(f.getDigitSymbolSet(), "0123456789abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(f.precision(), 14u);
    EXPECT_TRUE(f.isRemoveTrainlingZeros());
    EXPECT_TRUE(f.isAddIntegerPart());
    EXPECT_TRUE(f.isAddFractionalPart());
    EXPECT_EQ(cNumberConversionFormat(16).base(), 16u);

    f.setDigitSymbol(10, '!');
    f.setPrecision(3);
    const cNumberConversionFormat copy(f);
    EXPECT_EQ(copy.digitChar(10), '!');
    EXPECT_EQ(copy.precision(), 3u);
    EXPECT_EQ(cNumberConversionFormat::getGlobalDefaultNumberConversionFormat().base(), 10u);
}

TEST(cNumberConversionFormatTest, BaseOutsideTwoToThirtySixIsRefused) {
    cNumberConversionFormat f(8);
    for (const unsigned int bad : {0u, 1u, 37u}) {
        SCOPED_TRACE(bad);
        try {
            f.setBase(bad);
            FAIL() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), "Invalid base for a decimal. The base must be between 2 "
                                   "and 36 but is " +
                                       std::to_string(bad) + "!");
        }
        EXPECT_EQ(f.base(), 8u);
    }
    EXPECT_THROW(cNumberConversionFormat(40), kstd::cRuntimeException);
    f.setBase(2);
    f.setBase(36);
    EXPECT_EQ(f.base(), 36u);
}

TEST(cNumberConversionFormatTest, DigitCaseInstallsTheSymbolSet) {
    cNumberConversionFormat f;
    f.setDigitSymbol(0, 'o');
    f.setDigitCase(cNumberConversionFormat::UpperCaseDigits);
    EXPECT_STREQ(f.getDigitSymbolSet(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    f.setDigitCase(static_cast<cNumberConversionFormat::DigitCase>(7));
    EXPECT_STREQ(f.getDigitSymbolSet(), "0123456789abcdefghijklmnopqrstuvwxyz");
}

TEST(cNumberConversionFormatTest, DigitSymbolIndexIsChecked) {
    cNumberConversionFormat f;
    f.setDigitSymbol(36, 'x'); // the terminator slot is one of the 37 symbols
    EXPECT_EQ(f.digitChar(36), 'x');
    try {
        f.setDigitSymbol(37, 'y');
        FAIL() << "no exception";
    } catch (const kstd::cOutOfRangeException& e) {
        EXPECT_EQ(e.container(), "DigitSymbols");
        EXPECT_EQ(e.operation(), "at");
        EXPECT_EQ(e.errornousValue(), 37);
        EXPECT_EQ(e.maxValue(), 36);
    }
    EXPECT_THROW((void)f.digitChar(37), kstd::cOutOfRangeException);
}

TEST(cNumberConversionFormatTest, DetectBaseFindsPrefixes) {
    struct Row {
        const char* text;
        bool found;
        unsigned int base;
        unsigned int prefixLength;
    } rows[] = {
        {"0x1f", true, 16, 2},     {"0h", true, 16, 2},         {"0d9", true, 10, 2},
        {"0b1", true, 2, 2},       {"<base:8>17", true, 8, 8},  {"<base:16>ff", true, 16, 9},
        {"<base:1>0", true, 1, 8}, {"<base:40>1", false, 0, 0}, {"<base:0>1", false, 0, 0},
        {"<base:1", false, 0, 0},  {"<16>ff", false, 0, 0},     {"0X1f", false, 0, 0},
        {"12", false, 0, 0},       {"", false, 0, 0},
    };
    const cNumberConversionFormat f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        unsigned int base = 99;
        unsigned int prefix = 0;
        EXPECT_EQ(f.detectBase(kstd::cAsciiString(r.text), base, prefix), r.found);
        EXPECT_EQ(base, r.base);
        EXPECT_EQ(prefix, r.prefixLength);
    }
    unsigned int base = 0;
    unsigned int prefix = 0;
    EXPECT_THROW(f.detectBase(kstd::cAsciiString("<base:12"), base, prefix),
                 kstd::cOutOfRangeException);
}

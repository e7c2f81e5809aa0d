// The 8-bit string: construction and comparison rules, layout and trimming, ASCII-only
// case, appending (also from itself), numbers, streaming and serialization.
#include "kov_core/std/casciistring.h"

#include "kov_core/std/casciistringstream.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tconstarrayref.h"

#include "../sa/recordingstreams.h"
#include "../exceptiontext.h"
#include "kov_core/std/coutofrangeexception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using kstd::cAsciiString;

namespace {
std::string str(const cAsciiString& s) { return std::string(s.c_str(), s.length()); }
} // namespace

TEST(cAsciiStringTest, DefaultAndNullStringsAreEmptyWithTerminatedPool) {
    const cAsciiString def;
    const cAsciiString fromNull(static_cast<const char*>(nullptr));
    for (const cAsciiString* s : {&def, &fromNull}) {
        EXPECT_EQ(s->length(), 0u);
        ASSERT_NE(s->c_str(), nullptr);
        EXPECT_EQ(s->c_str()[0], '\0');
        EXPECT_TRUE(*s == "");
    }
    EXPECT_FALSE(def == static_cast<const char*>(nullptr));
    EXPECT_TRUE(cAsciiString("a") != static_cast<const char*>(nullptr));
}

TEST(cAsciiStringTest, EqualityComparesLengthAndEveryByte) {
    cAsciiString withZero("ab");
    withZero += '\0';
    withZero += 'c';
    cAsciiString other("ab");
    other += '\0';
    other += 'd';
    EXPECT_EQ(withZero.length(), 4u);
    EXPECT_FALSE(withZero == other); // bytes behind an embedded 0 still count
    EXPECT_FALSE(withZero == "ab");  // a C text ends at its first 0
    EXPECT_TRUE(cAsciiString("abc") == cAsciiString("abc"));
    EXPECT_FALSE(cAsciiString("abc") == cAsciiString("abC"));
    EXPECT_TRUE(cAsciiString("abc") != "ab");
}

TEST(cAsciiStringTest, SubstringFromPositionAndRangeError) {
    const cAsciiString s("hello");
    EXPECT_EQ(str(cAsciiString(s, 2)), "llo");
    EXPECT_EQ(str(cAsciiString(s, 5)), "");
    EXPECT_THROW(cAsciiString(s, 6), kstd::cOutOfRangeException);
}

TEST(cAsciiStringTest, ConstructsFromByteView) {
    const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes("xyz\x01w", 5);
    const kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>> view(bytes, 1, 3);
    const cAsciiString s(view);
    EXPECT_EQ(str(s), std::string("yz\x01", 3));
    EXPECT_EQ(
        cAsciiString(kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>()).length(), 0u);
}

TEST(cAsciiStringTest, AssignmentAndAppendingToleratePartsOfItself) {
    cAsciiString s("abcdef");
    s = s.c_str() + 2;
    EXPECT_EQ(str(s), "cdef");
    s += s.c_str();
    EXPECT_EQ(str(s), "cdefcdef");
    s += s;
    EXPECT_EQ(str(s), "cdefcdefcdefcdef");
    const kstd::tArray<char, kstd::tArrayAsciiStringTraits<char>>& base = s;
    s = base;
    EXPECT_EQ(str(s), "cdefcdefcdefcdef");

    cAsciiString t("x");
    EXPECT_EQ(str("ab" + t), "abx"); // the free operator+ inserts in front of t
    EXPECT_EQ(str(t), "abx");
    EXPECT_EQ(str(t + cAsciiString("y")), "abxy");
    EXPECT_EQ(str(t.addString("z")), "abxz");
}

TEST(cAsciiStringTest, LayoutOperations) {
    struct Row {
        const char* what;
        const char* text;
        cAsciiString& (*op)(cAsciiString&);
        const char* expected;
    } rows[] = {
        {"rightAdjust pads in front", "ab",
         [](cAsciiString& s) -> cAsciiString& { return s.rightAdjust(5, '0'); }, "000ab"},
        {"leftAdjust pads behind", "ab",
         [](cAsciiString& s) -> cAsciiString& { return s.leftAdjust(4, '-'); }, "ab--"},
        {"leftAdjust to less leaves the text", "ab",
         [](cAsciiString& s) -> cAsciiString& { return s.leftAdjust(1, '-'); }, "ab"},
        {"adjust centres, odd fill behind", "ab",
         [](cAsciiString& s) -> cAsciiString& { return s.adjust(5, '*'); }, "*ab**"},
        {"adjust of a longer text", "abcdef",
         [](cAsciiString& s) -> cAsciiString& { return s.adjust(3, '*'); }, "abcdef"},
        {"setFixedLength cuts and adds the suffix", "Hello world",
         [](cAsciiString& s) -> cAsciiString& { return s.setFixedLength(8, "...", ' '); },
         "Hello..."},
        {"setFixedLength pads", "ab",
         [](cAsciiString& s) -> cAsciiString& { return s.setFixedLength(8, "...", ' '); },
         "ab      "},
        {"setFixedLength width is at least the suffix", "Hello",
         [](cAsciiString& s) -> cAsciiString& { return s.setFixedLength(2, "...", ' '); }, "..."},
        {"setFixedLength of exact width", "abc",
         [](cAsciiString& s) -> cAsciiString& { return s.setFixedLength(3, "..", ' '); }, "abc"},
        {"trim removes blanks at both ends", "  a b  ",
         [](cAsciiString& s) -> cAsciiString& { return s.trim(); }, "a b"},
        {"ltrim keeps a leading tab", "\t a ",
         [](cAsciiString& s) -> cAsciiString& { return s.ltrim(); }, "\t a "},
        {"rtrim keeps a trailing tab", " a \t",
         [](cAsciiString& s) -> cAsciiString& { return s.rtrim(); }, " a \t"},
        {"trim of blanks only", "   ", [](cAsciiString& s) -> cAsciiString& { return s.trim(); },
         ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        cAsciiString s(r.text);
        cAsciiString& result = r.op(s);
        EXPECT_EQ(&result, &s);
        EXPECT_EQ(str(s), r.expected);
        EXPECT_EQ(s.c_str()[s.length()], '\0');
    }
}

TEST(cAsciiStringTest, CaseMapsOnlyAsciiLetters) {
    for (int c = -128; c < 128; ++c) {
        const char ch = static_cast<char>(c);
        SCOPED_TRACE(c);
        const bool lower = ch >= 'a' && ch <= 'z';
        const bool upper = ch >= 'A' && ch <= 'Z';
        EXPECT_EQ(cAsciiString::upperCase(ch), lower ? static_cast<char>(ch - 0x20) : ch);
        EXPECT_EQ(cAsciiString::lowerCase(ch), upper ? static_cast<char>(ch + 0x20) : ch);
        EXPECT_EQ(cAsciiString::isPrintable(ch), c >= 0x20 && c <= 0x7E);
    }
    cAsciiString s("aZ\xE4 09~");
    EXPECT_EQ(str(s.upperCase()), "AZ\xE4 09~");
    EXPECT_EQ(str(s), "aZ\xE4 09~"); // the copy leaves the source
    s.toLower();
    EXPECT_EQ(str(s), "az\xE4 09~");
    s.toUpper();
    EXPECT_EQ(str(s), "AZ\xE4 09~");
}

TEST(cAsciiStringTest, NumbersWithAnExplicitFormat) {
    kstd::cNumberConversionFormat hexFormat(16);
    cAsciiString s("x");
    s.setGrowStep(8);
    s.setNum32(-255, hexFormat);
    EXPECT_EQ(str(s), "-ff");
    EXPECT_EQ(s.growStep(), 5u); // assigned from a fresh temporary
    s.setUNum32(0xFFFFFFFFu, hexFormat);
    EXPECT_EQ(str(s), "ffffffff"); // zero extension
    s.setNum32(-1, hexFormat);
    EXPECT_EQ(str(s), "-1"); // sign extension
    s.addNum(std::int64_t(26), hexFormat).addUNum(std::uint64_t(10), hexFormat);
    EXPECT_EQ(str(s), "-11aa");
    EXPECT_EQ(cAsciiString("ff").toInt(hexFormat), 255);
    EXPECT_EQ(cAsciiString("-1").toUInt(hexFormat), UINT64_MAX);
    kstd::cNumberConversionFormat twoDigits;
    twoDigits.setPrecision(2);
    s.setDouble(2.345, twoDigits);
    EXPECT_EQ(str(s), "2.35");
    EXPECT_DOUBLE_EQ(cAsciiString("1.5e1").toDouble(twoDigits), 15.0);
}

TEST(cAsciiStringTest, NumbersWithTheGlobalDefaultFormat) {
    cAsciiString s;
    s.setNum(std::int64_t(-42));
    EXPECT_EQ(str(s), "-42");
    s.addUNum32(7u).addNum32(-1).addDouble(0.5);
    EXPECT_EQ(str(s), "-427-10.5");
    EXPECT_EQ(cAsciiString(" 0x1A").toInt(), 26);
    EXPECT_EQ(cAsciiString("-1").toUInt(), UINT64_MAX);
    EXPECT_DOUBLE_EQ(cAsciiString("2e-1").toDouble(), 0.2);
    const cAsciiString bad("4 2");
    try {
        (void)bad.toInt();
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Invalid decimal number (\"4 2\"). Character at index 1 not points to "
                  "digit!");
    }
    EXPECT_EQ(str(bad), "4 2");
}

TEST(cAsciiStringTest, HexAndStreamOperators) {
    EXPECT_EQ(str(kstd::hex(26)), "0x1a");
    EXPECT_EQ(str(kstd::hex(-26)), "0x-1a");
    EXPECT_EQ(str(kstd::hex(0)), "0x0");

    cAsciiString s("12");
    s << std::int64_t(-5) << " and " << cAsciiString("x");
    EXPECT_EQ(str(s), "12-5 and x");
    try {
        s << static_cast<const char*>(nullptr);
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("kov_core/std/casciistringstream:24"), std::string::npos);
        EXPECT_NE(kovtest::exceptionText(e).find("sCat != 0"), std::string::npos);
    }
    EXPECT_EQ(str(s), "12-5 and x");
}

TEST(cAsciiStringTest, StreamOperatorIgnoresTheGlobalFormat) {
    kstd::cNumberConversionFormat& global =
        kstd::cNumberConversionFormat::getGlobalDefaultNumberConversionFormat();
    const kstd::cNumberConversionFormat saved = global;
    global.setBase(16);
    cAsciiString s;
    s << std::int64_t(255);
    s.addNum(std::int64_t(255));
    global = saved;
    EXPECT_EQ(str(s), "255ff");
}

TEST(cAsciiStringTest, SerializesAsOneAsciiItem) {
    kovtest::cRecordingSerializer out;
    const cAsciiString text("a b");
    EXPECT_EQ(&(text >> out), &out);
    EXPECT_EQ(out.items, std::vector<std::string>{"ascii:a b"});

    kovtest::cReplayingDeserializer in({"label:x", "ascii:loaded"});
    cAsciiString target("old");
    EXPECT_EQ(&(target << in), &in);
    EXPECT_EQ(str(target), "loaded");

    kovtest::cReplayingDeserializer wrong({"u32:1"});
    EXPECT_THROW(target << wrong, kstd::cRuntimeException);
    EXPECT_EQ(str(target), "loaded");
}

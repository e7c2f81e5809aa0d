// cString: conversions from and to 8-bit and 16-bit text, comparisons, layout, case,
// numbers, UTF-8, serialization, the settings of new strings and amortised growth.
#include "kov_core/ucs/cstring.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cendecutf8.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using kucs::cString;

namespace {

using tByteArray = cString::tByteArray;
using tConstByteRef = cString::tConstByteRef;

std::vector<unsigned int> pointsOf(const cString& s) {
    std::vector<unsigned int> v;
    for (unsigned int i = 0; i < s.length(); ++i)
        v.push_back(s[i]);
    return v;
}

cString stringOf(std::initializer_list<unsigned int> points) {
    cString s;
    for (unsigned int c : points)
        s.append(c);
    return s;
}

/// Serializer that records the strings stored; every other item is a test failure.
class cRecordingSerializer : public ksa::cAbstractSerializer {
public:
    using ksa::cAbstractSerializer::store;
    std::vector<std::vector<unsigned int>> strings;

    void store(const kucs::cString& value) override { strings.push_back(pointsOf(value)); }
    void storeBlock(const char*, unsigned int) override { ADD_FAILURE(); }
    void store(const kstd::cAsciiString&) override { ADD_FAILURE(); }
    void store(double) override { ADD_FAILURE(); }
    void store(bool) override { ADD_FAILURE(); }
    void store(std::int64_t) override { ADD_FAILURE(); }
    void store(std::uint64_t) override { ADD_FAILURE(); }
    void store(int) override { ADD_FAILURE(); }
    void store(unsigned int) override { ADD_FAILURE(); }
    void store(signed char) override { ADD_FAILURE(); }
    void store(unsigned char) override { ADD_FAILURE(); }
    void rewind() override { ADD_FAILURE(); }
    void clear() override { ADD_FAILURE(); }
    ksa::cContextRef newContext(const char*) override {
        ADD_FAILURE();
        throw std::logic_error("unexpected");
    }
    void releaseCurrentContext() override { ADD_FAILURE(); }
    cAbstractSerializer& newLabel(const kstd::cAsciiString&) override {
        ADD_FAILURE();
        return *this;
    }
    kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> data() override {
        ADD_FAILURE();
        throw std::logic_error("unexpected");
    }
    void swapData(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&) override {
        ADD_FAILURE();
    }
};

/// Deserializer that hands out the given strings in order; every other item is a failure.
class cReplayDeserializer : public ksa::cAbstractDeserializer {
public:
    using ksa::cAbstractDeserializer::load;
    std::vector<cString> strings;

    void load(kucs::cString& value) override {
        ASSERT_FALSE(strings.empty());
        value = strings.front();
        strings.erase(strings.begin());
    }
    void loadBlock(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&) override {
        ADD_FAILURE();
    }
    void load(kstd::cAsciiString&) override { ADD_FAILURE(); }
    void load(double&) override { ADD_FAILURE(); }
    void load(bool&) override { ADD_FAILURE(); }
    void load(std::int64_t&) override { ADD_FAILURE(); }
    void load(std::uint64_t&) override { ADD_FAILURE(); }
    void load(int&) override { ADD_FAILURE(); }
    void load(unsigned int&) override { ADD_FAILURE(); }
    void load(unsigned char&) override { ADD_FAILURE(); }
    void load(signed char&) override { ADD_FAILURE(); }
    void rewind() override { ADD_FAILURE(); }
    bool eoc() const override { return strings.empty(); }
    void reserialize(ksa::cAbstractSerializer&) override { ADD_FAILURE(); }
    bool isContext() override { return false; }
    bool isLabel() override { return false; }
    ksa::cContextRef getContext(const char*) override {
        ADD_FAILURE();
        throw std::logic_error("unexpected");
    }
    kstd::cAsciiString getNextContextTypeName() override { return kstd::cAsciiString(); }
    kstd::cAsciiString getNextLabelName() override { return kstd::cAsciiString(); }
    void releaseCurrentContext() override { ADD_FAILURE(); }
    cAbstractDeserializer& findLabel(const kstd::cAsciiString&) override {
        ADD_FAILURE();
        return *this;
    }
    bool tryFindLabel(const kstd::cAsciiString&) override { return false; }
};

/// Debug output that collects its characters, with or without an encoder.
class cCollectingOut : public kpi::cAbstractOut {
public:
    explicit cCollectingOut(const kucs::cAbstractEnDec* endec) : mEnDec(endec) {}
    void printChar(char c) override { text += c; }
    const kucs::cAbstractEnDec* hasEnDec() const override { return mEnDec; }
    std::string text;

private:
    const kucs::cAbstractEnDec* mEnDec;
};

} // namespace

TEST(cStringTest, ConvertsFromEightBitTextBySignExtensionOrReplacement) {
    const cString fromC("a\xE4");
    EXPECT_EQ(pointsOf(fromC), (std::vector<unsigned int>{0x61, 0xFFFFFFE4}));
    EXPECT_TRUE(cString(static_cast<const char*>(nullptr)).empty());

    const kstd::cAsciiString ascii("a\xE4\x7F\x80");
    EXPECT_EQ(pointsOf(cString(ascii, '?')), (std::vector<unsigned int>{0x61, 0x3F, 0x7F, 0x3F}));
    cString s("longer text that shrinks");
    s.fromAscii(ascii, 0x2022);
    EXPECT_EQ(pointsOf(s), (std::vector<unsigned int>{0x61, 0x2022, 0x7F, 0x2022}));

    cString counted;
    counted.appendC("x\0y", 3).appendC("z").appendC(nullptr);
    EXPECT_EQ(pointsOf(counted), (std::vector<unsigned int>{'x', 0, 'y', 'z'}));
}

TEST(cStringTest, ConvertsSixteenBitUnitsWithoutCombiningSurrogates) {
    EXPECT_EQ(pointsOf(cString(u"a\U0001F600")), (std::vector<unsigned int>{0x61, 0xD83D, 0xDE00}));
    EXPECT_TRUE(cString(static_cast<const char16_t*>(nullptr)).empty());
    cString s("b");
    s.append(u'\xFFFF');
    EXPECT_EQ(pointsOf(s), (std::vector<unsigned int>{0x62, 0xFFFF}));
    cString t("cd");
    EXPECT_EQ(&(u"\xE4x" + t), &t);
    EXPECT_EQ(pointsOf(t), (std::vector<unsigned int>{0xE4, 'x', 'c', 'd'}));
    cString u("cd");
    EXPECT_EQ(&("a\xE4" + u), &u);
    EXPECT_EQ(pointsOf(u), (std::vector<unsigned int>{'a', 0xFFFFFFE4, 'c', 'd'}));
}

TEST(cStringTest, ConvertsToEightBitTextWithReplacement) {
    const cString s = stringOf({'a', 0xE4, 0x7F, 0x80, 0xFFFFFFE4});
    EXPECT_EQ(s.ascii('?'), "a?\x7F??");
    kstd::cAsciiString target("keep:");
    s.toAscii(target, '_');
    EXPECT_EQ(target, "keep:a_\x7F__");
}

TEST(cStringTest, ComparesWithStringsAndCTextsElementByElement) {
    const cString ae = stringOf({'a', 0xE4});
    const struct {
        const char* what;
        bool equal;
        bool got;
    } rows[] = {
        {"C text, bytes taken unsigned", true, ae.ccs("a\xE4")},
        {"operator== is ccs", true, ae == "a\xE4"},
        {"C text shorter", false, ae == "a"},
        {"C text longer", false, ae == "a\xE4x"},
        {"C text ends at its 0 byte", false, stringOf({'a', 0, 'b'}) == "a"},
        {"null C text", false, ae.ccs(nullptr)},
        {"empty string and empty C text", true, cString() == ""},
        {"16-bit units", true, ae == u"a\xE4"},
        {"16-bit units shorter", false, ae == u"a"},
        {"null 16-bit units", false, ae == static_cast<const char16_t*>(nullptr)},
        {"8-bit string up to its first 0 byte", true,
         cString("ab") == kstd::cAsciiString(tConstByteRef(tByteArray("ab\0c", 4), 0))},
        {"same code points", true, ae == stringOf({'a', 0xE4})},
        {"different code point", false, ae == stringOf({'a', 0xE5})},
        {"prefix", false, ae == stringOf({'a'})},
        {"not equal", true, ae != "a"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.got, r.equal);
    }
}

TEST(cStringTest, AdjustsTrimsAndFixesLengthLikeTheAsciiString) {
    const struct {
        const char* what;
        cString got;
        const char* expected;
    } rows[] = {
        {"rightAdjust", cString("ab").rightAdjust(5, '0'), "000ab"},
        {"leftAdjust", cString("ab").leftAdjust(4, '.'), "ab.."},
        {"leftAdjust shorter n", cString("ab").leftAdjust(1, '.'), "ab"},
        {"adjust", cString("ab").adjust(5, '*'), "*ab**"},
        {"adjust even", cString("ab").adjust(6, '*'), "**ab**"},
        {"fixed length cut", cString("Hello world").setFixedLength(8, "...", ' '), "Hello..."},
        {"fixed length padded", cString("Hi").setFixedLength(8, "...", ' '), "Hi      "},
        {"fixed length exact", cString("12345678").setFixedLength(8, "...", ' '), "12345678"},
        {"suffix longer than n", cString("abcdef").setFixedLength(2, "...", ' '), "..."},
        {"suffix longer than n, pads", cString("a").setFixedLength(2, "...", '-'), "a--"},
        {"trim", cString("  a b  ").trim(), "a b"},
        {"ltrim keeps tab", cString(" \ta ").ltrim(), "\ta "},
        {"rtrim", cString(" a  ").rtrim(), " a"},
        {"trim of blanks only", cString("   ").trim(), ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.got.ascii('?'), r.expected);
    }
}

TEST(cStringTest, ChangesCaseOfAsciiLettersOnly) {
    cString s = stringOf({'a', 'Z', 0xE4, 0xC4, '@', '[', '`', '{'});
    EXPECT_EQ(pointsOf(s.upperCase()),
              (std::vector<unsigned int>{'A', 'Z', 0xE4, 0xC4, '@', '[', '`', '{'}));
    EXPECT_EQ(pointsOf(s.lowerCase()),
              (std::vector<unsigned int>{'a', 'z', 0xE4, 0xC4, '@', '[', '`', '{'}));
    EXPECT_EQ(cString::upperCase(0xE4u), 0xE4u);
    EXPECT_EQ(cString::lowerCase(0x141u), 0x141u);
}

TEST(cStringTest, ReplacesCodePoints) {
    cString s = stringOf({'a', 0x141, 'a'});
    s.replace('a', 0x1F600);
    EXPECT_EQ(pointsOf(s), (std::vector<unsigned int>{0x1F600, 0x141, 0x1F600}));
}

TEST(cStringTest, WritesAndReadsNumbers) {
    cString s("old");
    s.setNum(-42);
    EXPECT_EQ(s, "-42");
    s.setUNum32(7);
    EXPECT_EQ(s, "7");
    kstd::cNumberConversionFormat hex(16);
    hex.setFixedWidth(4);
    cString t("x=");
    t.addNum32(-5, hex).addUNum(255, hex).addDouble(1.5);
    EXPECT_EQ(t, "x=-005"
                 "00ff"
                 "1.5");
    s.setDouble(-0.25);
    EXPECT_EQ(s, "-0.25");

    EXPECT_EQ(cString(" 42").toInt(), 42);
    EXPECT_EQ(cString("ff").toInt(kstd::cNumberConversionFormat(16)), 255);
    EXPECT_EQ(cString("-1").toUInt(), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_DOUBLE_EQ(cString("1.5E2").toDouble(), 150.0);
    EXPECT_THROW((void)stringOf({'4', 0x662}).toInt(), kstd::cRuntimeException);
}

TEST(cStringTest, ConvertsToAndFromUTF8) {
    const cString s = stringOf({'a', 0xE4, 0x1F600});
    const tByteArray bytes = s.toUTF8();
    EXPECT_EQ(std::string(bytes.data(), bytes.length()), "a\xC3\xA4\xF0\x9F\x98\x80");

    tByteArray target("stale", 5);
    s.toUTF8(target);
    EXPECT_EQ(std::string(target.data(), target.length()), "a\xC3\xA4\xF0\x9F\x98\x80");

    cString back("previous");
    EXPECT_EQ(&back.fromUTF8(tConstByteRef(bytes, 0)), &back);
    EXPECT_TRUE(back == s);

    cString unchanged("keep");
    const tByteArray broken("ab\xE2\x82", 4);
    EXPECT_THROW(unchanged.fromUTF8(tConstByteRef(broken, 0)), kstd::cRuntimeException);
    EXPECT_EQ(unchanged, "keep");
}

TEST(cStringTest, NewStringsUseSmallSectorsAndKeepThePoolOnErase) {
    const kstd::cAsciiString ascii("x");
    std::vector<cString> fresh;
    fresh.emplace_back();
    fresh.emplace_back("abc");
    fresh.emplace_back(u"abc");
    fresh.emplace_back(ascii, '?');
    for (const cString& s : fresh) {
        SCOPED_TRACE(s.ascii('?').c_str());
        EXPECT_EQ(s.growStep(), 2u);
    }
    cString s("abcdefgh");
    EXPECT_EQ(s._poolSize(), 8u);
    s.erase(0, 6);
    EXPECT_EQ(s._poolSize(), 8u) << "fit-on-erase is off";

    // Copies keep the settings of the source; assigning a C text or decoding UTF-8 gives
    // those of a fresh string.
    cString custom("abc");
    custom.setGrowStep(7);
    EXPECT_EQ(cString(custom).growStep(), 7u);
    cString assigned;
    assigned = custom;
    EXPECT_EQ(assigned.growStep(), 7u);
    assigned = "xyz";
    EXPECT_EQ(assigned.growStep(), 2u);
    EXPECT_EQ(assigned, "xyz");
    custom.fromUTF8(tConstByteRef(tByteArray("q", 1), 0));
    EXPECT_EQ(custom.growStep(), 2u);
}

TEST(cStringTest, AppendingOneByOneReallocatesLogarithmicallyOften) {
    cString s;
    std::set<unsigned int> poolSizes;
    const unsigned int n = 200000;
    for (unsigned int i = 0; i < n; ++i) {
        s.append(i);
        poolSizes.insert(s._poolSize());
    }
    EXPECT_LT(poolSizes.size(), 40u);
    EXPECT_EQ(s.growStep(), 2u);
    EXPECT_EQ(s.length(), n);
    EXPECT_EQ(s[n - 1], n - 1);
    // Small strings still grow in sectors of four.
    EXPECT_EQ(cString("abcde")._poolSize(), 8u);
    EXPECT_LE(s._poolSize(), 2 * n);
}

TEST(cStringTest, AppendsItselfAndConcatenates) {
    cString s("ab");
    for (int i = 0; i < 6; ++i)
        s += s;
    EXPECT_EQ(s.length(), 128u);
    EXPECT_EQ(s.ascii('?').c_str()[127], 'b');
    const cString a("x"), b = stringOf({0xE4});
    const cString c = a + b;
    EXPECT_EQ(pointsOf(c), (std::vector<unsigned int>{'x', 0xE4}));
    EXPECT_EQ(a, "x");
    cString d("1");
    d.addString("2").append(static_cast<const cString::tBase&>(c));
    EXPECT_EQ(pointsOf(d), (std::vector<unsigned int>{'1', '2', 'x', 0xE4}));
}

TEST(cStringTest, StoresAndLoadsThroughTheSerializerInterfaces) {
    cRecordingSerializer out;
    const cString s = stringOf({'a', 0x1F600});
    EXPECT_EQ(&(s >> out), &out);
    ASSERT_EQ(out.strings.size(), 1u);
    EXPECT_EQ(out.strings[0], pointsOf(s));

    cReplayDeserializer in;
    in.strings.push_back(s);
    cString loaded("before");
    EXPECT_EQ(&(loaded << in), &in);
    EXPECT_TRUE(loaded == s);
}

TEST(cStringTest, WritesToTheDebugOutputWithItsEncoderOrAsUtf8) {
    const cString s = stringOf({'a', 0xE4, 0x20AC});
    const kucs::cEnDecUTF8 utf8;
    cCollectingOut encoded(&utf8), plain(nullptr);
    encoded << s << "|";
    plain << s << "|";
    EXPECT_EQ(encoded.text, "a\xC3\xA4\xE2\x82\xAC|");
    EXPECT_EQ(plain.text, "a\xC3\xA4\xE2\x82\xAC|");
    // A name byte that is no UTF-8 is written as it came; a code point without bytes as "?".
    cCollectingOut other(nullptr);
    other << stringOf({'x', 0xDCE4, 0xD800, 'y'});
    EXPECT_EQ(other.text, "x\xE4?y");
}

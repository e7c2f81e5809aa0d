// What the traits decide for tArray: search (memmem, element search, C-string search),
// replacement, equality and ordering, each checked against a plain model where it can be;
// and the short-run byte copy they use.
#include "arraytesthelpers.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tarraytraits.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using cBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
using cText = kstd::tArray<char, kstd::tArrayAsciiStringTraits<char>>;
using kovtest::expectAssertion;
using kovtest::expectOutOfRange;

template <class A> std::string str(const A& a) {
    return a.empty() ? std::string() : std::string(a.data(), a.length());
}

// Naive first occurrence, or npos.
std::size_t naiveFind(const std::string& hay, const std::string& needle) {
    if (needle.size() > hay.size())
        return std::string::npos;
    for (std::size_t i = 0; i + needle.size() <= hay.size(); ++i)
        if (hay.compare(i, needle.size(), needle) == 0)
            return i;
    return std::string::npos;
}

TEST(memmemTest, EdgeCases) {
    const char* hay = "abcabd";
    EXPECT_EQ(kstd::memmem(hay, 6, "abd", 3), hay + 3);
    EXPECT_EQ(kstd::memmem(hay, 6, "abcabdx", 7), nullptr);
    EXPECT_EQ(kstd::memmem(hay, 6, "zz", 0), hay);
    EXPECT_EQ(kstd::memmem(hay, 6, "d", 1), hay + 5);
    EXPECT_EQ(kstd::memmem(hay, 5, "abd", 3), nullptr); // the match would end behind the haystack
    const char high[] = "\x01\xff\x80\xff\x80\x7f";
    EXPECT_EQ(kstd::memmem(high, 6, "\xff\x80\x7f", 3), high + 3); // bytes are unsigned
}

TEST(memmemTest, MatchesNaiveSearchOnRandomInput) {
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        const int alphabet = 1 + int(rng() % 4) * (round % 3 == 0 ? 60 : 1);
        const std::size_t hayLen = rng() % (round % 50 == 0 ? 3000 : 80);
        const std::size_t needleLen = round % 97 == 0 ? 257 + rng() % 40 : rng() % 9;
        std::string hay(hayLen, '\0'), needle(needleLen, '\0');
        for (char& c : hay)
            c = char(rng() % alphabet);
        for (char& c : needle)
            c = char(rng() % alphabet);
        if (!hay.empty() && rng() % 2 && needle.size() <= hay.size()) // plant an occurrence
            hay.replace(rng() % (hay.size() - needle.size() + 1), needle.size(), needle);
        const char* hit =
            kstd::memmem(hay.data(), unsigned(hay.size()), needle.data(), unsigned(needle.size()));
        const std::size_t expected = naiveFind(hay, needle);
        ASSERT_EQ(hit ? std::size_t(hit - hay.data()) : std::string::npos, expected)
            << "round " << round;
    }
}

TEST(tArraySearchTest, ByteSearchRespectsStartAndCount) {
    const cBytes a("abcab", 5);
    struct Case {
        const char* needle;
        unsigned int n, start, count, result;
        bool found;
    } cases[] = {
        {"ab", 2, 1, 0, 3, true},      {"ab", 2, 4, 0, 4, false},
        {"ab", 2, 0, 0, 0, true},      {"ab", 2, 1, 3, 1, false}, // [1, 4) holds no complete "ab"
        {"ab", 2, 1, 9, 3, true}, // a count beyond the rest means the rest
        {"b", 1, 2, 0, 4, true},       {"", 0, 0, 0, 0, false},
        {"abcabx", 6, 0, 0, 0, false}, {"a", 1, 5, 0, 5, false}, // start at the length: empty range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needle);
        SCOPED_TRACE(c.start);
        bool found = !c.found;
        EXPECT_EQ(a.find(c.needle, c.n, found, c.start, c.count), c.result);
        EXPECT_EQ(found, c.found);
    }
    bool found = false;
    EXPECT_EQ(a.find('c', found), 2u);
    EXPECT_TRUE(found);
    EXPECT_EQ(a.find("ca", found, 1), 2u);
    EXPECT_TRUE(found);
    const cBytes none;
    EXPECT_EQ(none.find("a", 1, found), 0u);
    EXPECT_FALSE(found);
}

TEST(tArraySearchTest, WideElementsMatchOnlyWholeElements) {
    const unsigned int points[] = {0x141, 0x41, 0x4100, 0x41};
    const kstd::tArray<unsigned int> cps(points, 4);
    bool found = false;
    EXPECT_EQ(cps.find(0x41u, found), 1u);
    EXPECT_TRUE(found);
    const unsigned int pair[] = {0x41, 0x4100};
    EXPECT_EQ(cps.find(pair, 2, found), 1u);
    EXPECT_TRUE(found);
    const unsigned short units[] = {0x4142, 0x4344};
    const kstd::tArray<unsigned short> u16(units, 2);
    const unsigned short straddling = 0x4441; // bytes 0x41 0x44 exist only across elements
    EXPECT_EQ(u16.find(&straddling, 1, found), 0u);
    EXPECT_FALSE(found);
}

TEST(tArraySearchTest, EmptyPatternAndBordersFollowTheTraits) {
    const cText text("abc");
    const cBytes bytes("abc", 3);
    EXPECT_TRUE(text.contains(""));
    EXPECT_TRUE(text.endsWith(""));
    EXPECT_FALSE(bytes.contains("", 0));
    EXPECT_FALSE(bytes.endsWith("", 0));
    EXPECT_TRUE(text.beginsWith(""));
    EXPECT_TRUE(bytes.beginsWith("", 0));

    const cText abcbc("abcbc");
    EXPECT_FALSE(abcbc.beginsWith("bc"));
    EXPECT_TRUE(abcbc.endsWith("bc"));
    EXPECT_TRUE(abcbc.beginsWith("abc"));
    EXPECT_FALSE(abcbc.beginsWith("abcbcx"));
    EXPECT_FALSE(abcbc.endsWith("xabcbc"));
    EXPECT_TRUE(abcbc.contains("cb"));
    EXPECT_FALSE(abcbc.contains("cc"));
}

TEST(tArraySearchTest, TextSearchUsesCStringComparisonPerPosition) {
    // A 0 inside the pattern ends the comparison: only the part up to it must match, but
    // the whole pattern length must fit. Checked against strncmp at every position.
    std::mt19937 rng(3);
    for (int round = 0; round < 2000; ++round) {
        std::string hay(rng() % 30, '\0'), pat(rng() % 5, '\0');
        for (char& c : hay)
            c = "ab\0"[rng() % 3];
        for (char& c : pat)
            c = "ab\0"[rng() % 3];
        std::size_t expected = std::string::npos;
        for (std::size_t i = 0; pat.size() <= hay.size() && i <= hay.size() - pat.size(); ++i)
            if (std::strncmp(hay.data() + i, pat.data(), pat.size()) == 0) {
                expected = i;
                break;
            }
        cText text;
        text.append(hay.data(), unsigned(hay.size()));
        bool found = false;
        const unsigned int at = text.find(pat.data(), unsigned(pat.size()), found);
        ASSERT_EQ(found, expected != std::string::npos) << "round " << round;
        if (found) {
            ASSERT_EQ(at, expected) << "round " << round;
        }
    }
}

TEST(tArrayReplaceTest, ReplacesEveryOccurrenceWithoutRescanningReplacements) {
    struct Case {
        const char *text, *a, *b, *result;
        unsigned int start;
    } cases[] = {
        {"aXa", "a", "bb", "bbXbb", 0},  {"aaaa", "aa", "a", "aa", 0},
        {"aaa", "a", "aa", "aaaaaa", 0}, {"abab", "ab", "", "", 0},
        {"abab", "ab", "x", "abx", 1},   {"hello", "l", "L", "heLLo", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cText t(c.text);
        t.replace(c.a, c.b, c.start);
        EXPECT_STREQ(t.data(), c.result);
        cBytes b(c.text);
        b.replace(c.a, unsigned(std::strlen(c.a)), c.b, unsigned(std::strlen(c.b)), c.start);
        EXPECT_EQ(str(b), c.result);
    }
    cBytes xyx("xyx", 3);
    xyx.replace("x", 1, nullptr, 0);
    EXPECT_EQ(str(xyx), "y");
    cBytes untouched("xyx", 3);
    untouched.replace("", 0, "q", 1);
    EXPECT_EQ(str(untouched), "xyx");

    const cText with("12");
    cText proxied("a-a");
    proxied.replace("a", with);
    EXPECT_STREQ(proxied.data(), "12-12");
    cBytes emptyTarget;
    emptyTarget.replace("a", "b");
    const char* none = nullptr;
    cBytes abc("abc", 3);
    expectAssertion([&] { abc.replace(none, "b"); }, "(a != 0) && (b != 0)", "kov_core/std/tarray");
    expectAssertion([&] { abc.replace(none, with); }, "a != 0", "kov_core/std/tarray");
}

// Replacement as erase and insert occurrence by occurrence, through the public interface.
template <class A>
void replaceStepByStep(A& a, const char* x, unsigned int nx, const char* y, unsigned int ny,
                       unsigned int start) {
    bool found;
    unsigned int pos = a.find(x, nx, found, start, 0);
    while (found) {
        a.erase(pos, nx);
        if (y != nullptr)
            a.insert(pos, y, ny);
        pos = a.find(x, nx, found, pos + ny, 0);
    }
}

template <class A> void replaceAgainstSteps(unsigned int seed) {
    std::mt19937 rng(seed);
    for (int round = 0; round < 400; ++round) {
        std::string text(rng() % 60, 'a'), x(1 + rng() % 3, 'a'), y(rng() % 5, 'c');
        for (char& c : text)
            c = "ab"[rng() % 2];
        for (char& c : x)
            c = "ab"[rng() % 2];
        const char* replacement = rng() % 5 == 0 ? nullptr : y.c_str();
        const unsigned int ny = replacement ? unsigned(y.size()) : 0;
        const unsigned int start = rng() % (text.size() + 1);
        const unsigned int growStep = rng() % 2 ? 2 : 5;
        A fast, steps;
        for (A* a : {&fast, &steps}) {
            a->setGrowStep(growStep);
            a->append(text.data(), unsigned(text.size()));
            a->setFitOnErase(round % 3 != 0);
            if (round % 4 == 0)
                a->optimizeMemory();
        }
        fast.replace(x.data(), unsigned(x.size()), replacement, ny, start);
        replaceStepByStep(steps, x.data(), unsigned(x.size()), replacement, ny, start);
        ASSERT_EQ(str(fast), str(steps)) << "round " << round;
        ASSERT_EQ(fast._poolSize(), steps._poolSize()) << "round " << round;
        if (fast.size() != fast.length()) {
            ASSERT_EQ(fast.data()[fast.length()], '\0') << "round " << round;
        }
    }
}

TEST(tArrayReplaceTest, OnePassMatchesEditingOccurrenceByOccurrence) {
    replaceAgainstSteps<cBytes>(5);
    replaceAgainstSteps<cText>(6);
}

TEST(tArrayReplaceTest, ElementReplacementChecksStart) {
    cBytes a("abca", 4);
    a.replace('a', 'z', 1);
    EXPECT_EQ(str(a), "abcz");
    a.replace(a[1], a[2]); // both taken before the first change
    EXPECT_EQ(str(a), "accz");
    cBytes three("abc", 3);
    expectOutOfRange([&] { three.replace('a', 'b', 5); }, 0, 5, 2, "tArray", "replace");
    cBytes empty;
    empty.replace('a', 'b', 5);
}

TEST(tArrayCompareTest, OrderingFollowsTheTraits) {
    const cText ab("ab"), abc("abc"), abd("abd");
    EXPECT_TRUE(ab < abc);
    EXPECT_TRUE(abc < abd);
    EXPECT_TRUE(abd > ab);
    EXPECT_TRUE(abc <= abc && abc >= abc);
    EXPECT_TRUE(abc == "abc");
    EXPECT_TRUE(abc != "ab");
    EXPECT_TRUE(abc < "abd");
    EXPECT_TRUE(abc > "ab");
    EXPECT_EQ(abc.relation("abc", 4), 0);

    const cBytes bytes("abc", 3), withZero("abc", 4);
    EXPECT_FALSE(bytes == "abc"); // a byte array holds no terminator
    EXPECT_TRUE(bytes < "abc");
    EXPECT_TRUE(withZero == "abc");
    EXPECT_TRUE(cBytes("\x80", 1) > cBytes("\x7f", 1)); // unsigned bytes

    const cBytes none;
    cBytes emptied("x", 1);
    emptied.erase(1u);
    EXPECT_TRUE(none == emptied);
    EXPECT_EQ(none.relation(emptied), -1);
    EXPECT_EQ(emptied.relation(none), 1);
    EXPECT_EQ(none.relation(none), 0);
    EXPECT_EQ(none.relation(nullptr, 0), 0);
    EXPECT_EQ(none.relation("a", 1), -1);
    EXPECT_EQ(bytes.relation(nullptr, 3), 1);
    const char* null = nullptr;
    expectAssertion([&] { (void)(abc == null); }, "pWith", "kov_core/std/tarray");

    // Wider elements order by their little-endian byte images, not by value.
    const unsigned short one[] = {0x0100}, two[] = {0x0001};
    EXPECT_LT(kstd::tArray<unsigned short>(one, 1).relation(two, 1), 0);
}

TEST(tArrayCompareTest, IsEqualChecksLengthAndOffset) {
    const cText abc("abc");
    EXPECT_TRUE(abc.isEqual("abc", 3));
    EXPECT_FALSE(abc.isEqual("ab", 2));
    EXPECT_FALSE(abc.isEqual(nullptr, 3));
    EXPECT_TRUE(abc.isEqual("bc", 1, 2));
    EXPECT_FALSE(abc.isEqual("bc", 2, 2));
    EXPECT_FALSE(abc.isEqual("b", 9, 1));
    EXPECT_TRUE(abc.isEqual("", 3, 0));
}

TEST(copyBytesTest, CopiesExactlyTheBytesAtEveryLength) {
    // Lengths around each way of copying (bytes, 4- and 8-byte words, memcpy): all n bytes
    // arrive, nothing before or behind them is touched.
    std::string source;
    for (int i = 0; i < 40; ++i)
        source += static_cast<char>('A' + i);
    for (unsigned int n = 0; n <= 40; ++n) {
        SCOPED_TRACE(n);
        std::string target(48, '.');
        kstd::copyBytes(target.data() + 4, source.data(), n);
        EXPECT_EQ(target, std::string(4, '.') + source.substr(0, n) + std::string(44 - n, '.'));
    }
}

} // namespace

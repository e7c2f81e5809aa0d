// tArray storage: pool sizing by sectors, editing, range errors, terminator upkeep, copies,
// edits fed from the array's own elements and the proxy operations.
#include "arraytesthelpers.h"
#include "kov_core/std/tarray.h"

#include <climits>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using cBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
using cText = kstd::tArray<char, kstd::tArrayAsciiStringTraits<char>>;
using kovtest::expectAssertion;
using kovtest::expectOutOfBounds;
using kovtest::expectOutOfRange;

template <class A> std::string str(const A& a) {
    return a.empty() ? std::string() : std::string(a.data(), a.length());
}

TEST(tArrayTest, DefaultConstructedByteArrayHasNoPool) {
    const cBytes a;
    EXPECT_EQ(a.length(), 0u);
    EXPECT_EQ(a._poolSize(), 0u);
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.data(true), nullptr);
    expectAssertion([&] { (void)a.data(false); }, "mpPool != 0", "kov_core/std/tarray");
    expectAssertion([&] { (void)a.proxyProvideData(0, 0); }, "mpPool != 0", "kov_core/std/tarray");
    const cBytes zero(0); // a literal 0 is the count, not a null pointer
    EXPECT_EQ(zero.data(true), nullptr);
}

TEST(tArrayTest, DefaultConstructedStringHoldsTerminatedSector) {
    const cText s;
    EXPECT_EQ(s._poolSize(), 32u);
    EXPECT_EQ(s.length(), 0u);
    EXPECT_EQ(s.size(), 1u);
    ASSERT_NE(s.data(), nullptr);
    EXPECT_EQ(s.data()[0], '\0');
}

TEST(tArrayTest, PointerWithCountZeroGivesNoPoolUntilSomethingIsAdded) {
    const char* none = nullptr;
    cBytes b(none, 0);
    cText t(none, 0);
    EXPECT_EQ(b.data(true), nullptr);
    EXPECT_EQ(t.data(true), nullptr);
    t.append("", 0);
    EXPECT_EQ(t.data(true), nullptr);
    t.append('x');
    EXPECT_EQ(t._poolSize(), 32u);
    EXPECT_STREQ(t.data(), "x");

    expectAssertion([&] { cBytes c(none); }, "pFrom != 0", "kov_core/std/tarray");
    expectAssertion([&] { cText c(none, 3); }, "pFrom != 0", "kov_core/std/tarray");
    const cText copied("abc");
    EXPECT_EQ(copied.length(), 3u);
    EXPECT_STREQ(copied.data(), "abc");
}

TEST(tArrayTest, GrowsBySectorsOfGrowStep) {
    cBytes a;
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(a.append(char('a' + i % 26)), unsigned(i));
    EXPECT_EQ(a._poolSize(), 32u);
    a.append('!');
    EXPECT_EQ(a._poolSize(), 64u);
    EXPECT_EQ(a.length(), 33u);
    EXPECT_EQ(str(a).substr(30), "ef!");

    cBytes small;
    small.setGrowStep(2);
    small.append("abcde", 5);
    EXPECT_EQ(small._poolSize(), 8u);
    const cBytes sized(33);
    EXPECT_EQ(sized._poolSize(), 64u);
    EXPECT_EQ(sized.length(), 33u);
    expectOutOfRange([&] { small.setGrowStep(32); }, 1, 32, 31, "tArray", "setGrowStep");
}

TEST(tArrayTest, FullPoolGrowsByHalfInWholeSectors) {
    // Length reached by single appends, pool then: the larger of the new length in sectors
    // and the pool plus half of it, rounded up to sectors of 32.
    const struct Row {
        unsigned int length, pool;
    } rows[] = {{1, 32}, {32, 32}, {33, 64}, {65, 96}, {97, 160}, {161, 256}, {257, 384}};
    cBytes a;
    cText s;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.length);
        while (a.length() < r.length) {
            a.append('x');
            s.append('x');
        }
        EXPECT_EQ(a._poolSize(), r.pool);
        EXPECT_EQ(s._poolSize(), r.pool);
    }
    // A large append is sized by sectors; a coarse grow step stays the least growth.
    a.append(std::string(1000, 'y').c_str(), 1000);
    EXPECT_EQ(a._poolSize(), 1280u);
    cBytes coarse;
    coarse.setGrowStep(10);
    coarse.append('x');
    EXPECT_EQ(coarse._poolSize(), 1024u);
    coarse.appendElements(1024);
    EXPECT_EQ(coarse._poolSize(), 2048u);
}

TEST(tArrayTest, AppendingOneByOneReallocatesLogarithmicallyOften) {
    cText s;
    unsigned int reallocations = 0;
    unsigned int pool = s._poolSize();
    const unsigned int n = 1000000;
    for (unsigned int i = 0; i < n; ++i) {
        s.append(char('a' + i % 26));
        if (s._poolSize() != pool)
            ++reallocations;
        pool = s._poolSize();
    }
    EXPECT_LE(reallocations, 40u); // sectors of 32 alone would reallocate 31249 times
    EXPECT_LE(s._poolSize(), n + n / 2);
    EXPECT_EQ(s.length(), n);
    EXPECT_EQ(s.data()[n], '\0');
}

struct EditCase {
    const char* name;
    std::function<void(cBytes&)> edit;
    const char* content;
    unsigned int pool;
};

TEST(tArrayTest, EditsGiveContentAndPoolSize) {
    // Each edit starts from "abcd" with a pool of 32.
    const EditCase cases[] = {
        {"erase tail", [](cBytes& a) { a.erase(2u); }, "ab", 2},
        {"truncate", [](cBytes& a) { a.truncate(1); }, "a", 1},
        {"erase range", [](cBytes& a) { a.erase(1, 2); }, "ad", 2},
        {"erase nothing at end", [](cBytes& a) { a.erase(4, 0); }, "abcd", 4},
        {"erase all", [](cBytes& a) { a.erase(0, 4); }, "", 0},
        {"insert at length appends", [](cBytes& a) { a.insert(4, "xy", 2); }, "abcdxy", 32},
        {"insert inside", [](cBytes& a) { a.insert(1, "xy"); }, "axybcd", 32},
        {"insert element", [](cBytes& a) { a.insert(0, 'z'); }, "zabcd", 32},
        {"proxyInsert at length", [](cBytes& a) { a.proxyInsert(4, "x", 1); }, "abcdx", 32},
        {"fill range", [](cBytes& a) { a.fill(1, '-', 2); }, "a--d", 32},
        {"fill all", [](cBytes& a) { a.fill('*'); }, "****", 32},
        {"append elements", [](cBytes& a) { a.appendElements(30, '.'); },
         "abcd.............................." /* 30 dots */, 64},
        {"setData", [](cBytes& a) { a.setData("xyz", 3); }, "xyz", 3},
        {"clear", [](cBytes& a) { a.clear(); }, "", 0},
        {"optimizeMemory", [](cBytes& a) { a.optimizeMemory(); }, "abcd", 4},
        {"gap of default objects",
         [](cBytes& a) {
             a.proxyInsertDefaultObjects(2, 2);
             a.proxyPatchData(2, 2, "--");
         },
         "ab--cd", 32},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        cBytes a("abcd", 4);
        c.edit(a);
        EXPECT_EQ(str(a), c.content);
        EXPECT_EQ(a._poolSize(), c.pool);
        EXPECT_NE(a.data(true), nullptr); // an emptied array keeps a (0-element) pool
    }
}

TEST(tArrayTest, RangeErrorsCarryTypeValueAndMaximum) {
    struct Case {
        const char* name;
        std::function<void(cBytes&)> call;
        int type;
        long long value, max;
        const char* operation;
    } cases[] = {
        {"erase(3, 2)", [](cBytes& a) { a.erase(3, 2); }, 2, 2, 1, "erase"},
        {"erase(5, 0)", [](cBytes& a) { a.erase(5, 0); }, 0, 5, 3, "erase"},
        {"erase(5)", [](cBytes& a) { a.erase(5u); }, 2, 5, 4, "erase"},
        {"truncate(5)", [](cBytes& a) { a.truncate(5); }, 1, 5, 4, "truncate"},
        {"insert(5, e)", [](cBytes& a) { a.insert(5, 'x'); }, 1, 5, 4, "insert"},
        {"at(4)", [](cBytes& a) { (void)a.at(4); }, 0, 4, 3, "at"},
        {"fill(3, e, 2)", [](cBytes& a) { a.fill(3, 'x', 2); }, 2, 2, 1, "fill"},
        {"cut(0, 5)", [](cBytes& a) { (void)a.cut(0, 5); }, 4, 5, 4, "cut"},
        {"cut(4, 4)", [](cBytes& a) { (void)a.cut(4, 4); }, 0, 4, 3, "cut"},
        {"data(2, 3)", [](cBytes& a) { (void)a.data(2, 3); }, 2, 3, 2, "data"},
        {"find from 5 count 1",
         [](cBytes& a) {
             bool f;
             (void)a.find("a", 1, f, 5, 1);
         },
         0, 5, 3, "find"},
        {"replace element from 4", [](cBytes& a) { a.replace('a', 'b', 4); }, 0, 4, 3, "replace"},
        {"copyPartTo",
         [](cBytes& a) {
             char buf[8];
             a.proxyCopyPartTo(buf, 1, 4);
         },
         2, 4, 3, "copyPartTo"},
        {"provideData", [](cBytes& a) { (void)a.proxyProvideData(5, 0); }, 0, 5, 3, "provideData"},
        {"writeable data", [](cBytes& a) { (void)a.proxyProvideWriteableData(0, 5); }, 2, 5, 4,
         "proxyProvideWriteableData"},
        {"patch", [](cBytes& a) { a.proxyPatchData(4, 1, "x"); }, 2, 1, 0, "proxyPatchData"},
        {"insert default objects", [](cBytes& a) { a.proxyInsertDefaultObjects(5, 1); }, 1, 5, 4,
         "insert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cBytes a("abcd", 4);
        expectOutOfRange([&] { c.call(a); }, c.type, c.value, c.max, "tArray", c.operation);
        EXPECT_EQ(str(a), "abcd"); // a failed check changes nothing
        EXPECT_EQ(a._poolSize(), 32u);
    }
    const cBytes empty;
    expectOutOfRange([&] { (void)empty.at(0); }, 0, 0, 0, "tArray", "at");
    expectOutOfRange([&] { (void)empty.cut(0, 0); }, 0, 0, 0, "tArray", "cut");
    const cBytes abc("abc", 3);
    expectOutOfBounds([&] { (void)abc.cut(2, 1); }, "tArray", "cut");
    bool found;
    // With count 0 the rest behind a too large start wraps: out of bounds.
    expectOutOfBounds([&] { (void)abc.find("a", 1, found, 4, 0); }, "tArray", "find");
}

TEST(tArrayTest, CutCopiesRangeWithDefaultSettings) {
    cBytes a("abc", 3);
    a.setGrowStep(2);
    a.setFitOnErase(false);
    const cBytes part = a.cut(1, 3);
    EXPECT_EQ(str(part), "bc");
    EXPECT_EQ(part.growStep(), 5u);
    EXPECT_EQ(part._poolSize(), 32u);
    EXPECT_TRUE(a.cut(1, 1).empty());
}

TEST(tArrayTest, FitOnEraseDecidesWhetherShrinkingEditsKeepThePool) {
    cBytes a("abcdefgh", 8);
    a.setFitOnErase(false);
    a.erase(0, 6);
    a.truncate(1);
    a.setData("xyz", 3);
    EXPECT_EQ(a._poolSize(), 32u);
    EXPECT_EQ(str(a), "xyz");
    a.setFitOnErase(true);
    a.erase(1u);
    EXPECT_EQ(a._poolSize(), 2u);
    a.append('w'); // the next growth rounds to whole sectors again
    EXPECT_EQ(a._poolSize(), 32u);
    EXPECT_EQ(str(a), "xyw");
}

TEST(tArrayTest, SetSizeKeepsValuesWhenThePoolStays) {
    cBytes a("abcdef", 6);
    a.optimizeMemory();
    a.setSize(6); // pool size equals n: nothing moves
    EXPECT_EQ(str(a), "abcdef");
    a.setSize(5); // exact resize to another size: reallocated, content unspecified
    EXPECT_EQ(a.length(), 5u);
    EXPECT_EQ(a._poolSize(), 5u);

    cBytes b("abcdef", 6);
    b.setFitOnErase(false);
    b.setSize(2);
    b.setSize(4);
    EXPECT_EQ(b._poolSize(), 32u);
    EXPECT_EQ(str(b).substr(0, 2), "ab");
    cText s("hello");
    s.setSize(2);
    EXPECT_EQ(s._poolSize(), 2u);
    EXPECT_EQ(s.data()[2], '\0');
}

TEST(tArrayTest, ClearOfStringLeavesOneElementPool) {
    cText s(std::string(100, 'x').c_str());
    s.clear();
    EXPECT_EQ(s._poolSize(), 1u);
    EXPECT_STREQ(s.data(), "");
    cBytes b("ab", 2);
    b.clear();
    EXPECT_EQ(b._poolSize(), 0u);
    EXPECT_NE(b.data(true), nullptr);
}

TEST(tArrayTest, CopiesAreDeepAndKeepGrowStepAndFlag) {
    cBytes a("abc", 3);
    a.setGrowStep(3);
    a.setFitOnErase(false);
    a.optimizeMemory();
    cBytes copy(a);
    EXPECT_EQ(copy._poolSize(), 8u); // sized by the source's sectors
    copy[0] = 'X';
    EXPECT_EQ(str(a), "abc");
    copy.erase(0, 3);
    EXPECT_EQ(copy._poolSize(), 8u); // the flag came along

    cBytes other("z", 1);
    other = a;
    EXPECT_EQ(str(other), "abc");
    EXPECT_EQ(other.growStep(), 3u);
    cBytes& same = other;
    other = same;
    EXPECT_EQ(str(other), "abc");

    cBytes plain("12", 2);
    plain.swap(a);
    EXPECT_EQ(str(plain), "abc");
    EXPECT_EQ(plain.growStep(), 3u);
    EXPECT_EQ(a.growStep(), 5u);
    EXPECT_EQ(str(a), "12");

    const cBytes none;
    const cBytes noneCopy(none);
    EXPECT_EQ(noneCopy.data(true), nullptr);
}

TEST(tArrayTest, EditsFedFromOwnElementsSurviveReallocation) {
    cBytes a("0123456789abcdefghijklmnopqrstuv", 32); // pool full: the next edit reallocates
    a.append(a.data(), a.length());
    EXPECT_EQ(str(a), "0123456789abcdefghijklmnopqrstuv0123456789abcdefghijklmnopqrstuv");
    a.truncate(32);
    a.optimizeMemory();
    a.append(a[5]);
    EXPECT_EQ(a[32], '5');
    a.optimizeMemory();
    a.insert(1, a.data() + 30, 3);
    EXPECT_EQ(str(a).substr(0, 6), "0uv512");
    a.setData(a.data() + 3, 3);
    EXPECT_EQ(str(a), "512");
    a.appendProxy(a);
    EXPECT_EQ(str(a), "512512");
    a.replace(a.data(), 1, a.data() + 1, 2); // "5" by "12", both taken before the edit
    EXPECT_EQ(str(a), "12121212");
}

TEST(tArrayTest, GrowthBeyond32BitLengthsFailsWithoutChange) {
    cBytes a("ab", 2);
    expectOutOfBounds([&] { a.appendElements(UINT_MAX); }, "tArray", "appendElements");
    // Hidden from the optimiser, which would otherwise warn that the copy it cannot reach
    // reads past the literal.
    const char* source = "x";
    asm("" : "+r"(source));
    expectOutOfBounds([&] { (void)a.append(source, UINT_MAX); }, "tArray", "append");
    EXPECT_EQ(str(a), "ab");
    EXPECT_EQ(a._poolSize(), 32u);
}

// Plays random edits on a byte array and a string against std::string.
template <class A> void playAgainstModel(unsigned int seed) {
    std::mt19937 rng(seed);
    auto pick = [&](unsigned int n) { return n == 0 ? 0u : unsigned(rng() % (n + 1)); };
    const std::string letters = "abcdefghijklmnop";
    A a;
    std::string m;
    for (int step = 0; step < 3000; ++step) {
        const unsigned int len = static_cast<unsigned int>(m.size());
        const std::string piece = letters.substr(0, 1 + rng() % 12);
        switch (rng() % 11) {
        case 0:
            a.append(piece[0]);
            m += piece[0];
            break;
        case 1:
            a.append(piece.data(), unsigned(piece.size()));
            m += piece;
            break;
        case 2: {
            const unsigned int pos = pick(len);
            a.insert(pos, piece.data(), unsigned(piece.size()));
            m.insert(pos, piece);
            break;
        }
        case 3: {
            const unsigned int pos = pick(len);
            const unsigned int n = pick(len - pos);
            a.erase(pos, n);
            m.erase(pos, n);
            break;
        }
        case 4: {
            const unsigned int n = pick(len);
            a.erase(n);
            m.resize(len - n);
            break;
        }
        case 5: {
            const unsigned int n = pick(len);
            a.truncate(n);
            m.resize(n);
            break;
        }
        case 6:
            a.appendElements(3, 'z');
            m += "zzz";
            break;
        case 7:
            a.setFitOnErase(rng() % 2 == 0);
            break;
        case 8:
            if (rng() % 8 == 0) {
                a.clear();
                m.clear();
            } else
                a.optimizeMemory();
            break;
        case 9:
            a.setData(piece.data(), unsigned(piece.size()));
            m = piece;
            break;
        case 10:
            a.setGrowStep(rng() % 7);
            break;
        }
        ASSERT_EQ(str(a), m) << "step " << step;
        ASSERT_LE(a.length(), a._poolSize());
        if (a.size() != a.length()) { // string: the terminator follows the elements
            ASSERT_EQ(a.data()[a.length()], '\0') << "step " << step;
        }
    }
}

TEST(tArrayTest, RandomEditsMatchStringModel) {
    for (unsigned int seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        playAgainstModel<cBytes>(seed);
        playAgainstModel<cText>(seed);
    }
}

TEST(tArrayTest, ProxyInterfaceReachesThePoolDirectly) {
    cBytes a("abcd", 4);
    kstd::tAbstractArrayProxy<char>& proxy = a;
    unsigned int offset = 7;
    EXPECT_EQ(proxy.constProxyPhysical(offset), &a);
    EXPECT_EQ(offset, 0u);
    EXPECT_EQ(proxy.proxyPhysical(offset), &a);
    EXPECT_EQ(proxy.proxyProvideData(1, 2), a.data() + 1);
    EXPECT_EQ(proxy.proxyProvideWriteableData(1, 2), a.data() + 1);
    EXPECT_EQ(proxy.proxyPreferredBlockSize(), 0u);
    EXPECT_EQ(proxy.elementSize(), 1u);
    a.setFitOnErase(false); // keeps the pool, so setSize keeps the elements' values
    proxy.proxyAt(0) = 'A';
    proxy.proxyInsert(1, "xy", 2);
    proxy.proxyErase(0, 1);
    proxy.proxySetSize(3);
    EXPECT_EQ(proxy.proxyLength(), 3u);
    EXPECT_EQ(str(a), "xyb");
    char out[3] = {};
    proxy.proxyCopyPartTo(out, 1, 2);
    EXPECT_EQ(std::string(out, 2), "yb");
    EXPECT_EQ(kstd::tArray<unsigned int>(2).elementSize(), 4u);
}

// Trivially copyable, but counts default constructions.
struct tCounted {
    static inline int constructions = 0;
    tCounted() { ++constructions; }
    int value;
};

TEST(tArrayTest, NewElementsAreNotInitialised) {
    tCounted::constructions = 0;
    kstd::tArray<tCounted> a(100);
    a.appendElements(50);
    a.setSize(1000);
    a.proxyInsertDefaultObjects(3, 10);
    EXPECT_EQ(tCounted::constructions, 0);
    a[0].value = 42;
    tCounted e;
    e.value = 7;
    a.insert(0, e);
    const kstd::tArray<tCounted> copy(a);
    EXPECT_EQ(copy[0].value, 7);
    EXPECT_EQ(copy[1].value, 42);
    EXPECT_EQ(tCounted::constructions, 1); // only e
}

TEST(tArrayTest, TryAppendInPlaceTakesOnlyRoomThePoolHas) {
    cBytes none;
    EXPECT_EQ(none.tryAppendInPlace(1), nullptr); // no pool yet
    EXPECT_EQ(none.length(), 0u);

    cText text("ab");
    const unsigned int pool = text._poolSize();
    const char* const before = text.data();
    char* const p = text.tryAppendInPlace(pool - 3);
    ASSERT_EQ(p, before + 2);
    std::memset(p, 'x', pool - 3);
    EXPECT_EQ(text.length(), pool - 1);
    EXPECT_EQ(text.data(), before);
    EXPECT_EQ(text.data()[pool - 1], 0); // terminated behind the new elements
    EXPECT_EQ(str(text), "ab" + std::string(pool - 3, 'x'));

    EXPECT_EQ(text.tryAppendInPlace(2), nullptr); // one element of room left
    EXPECT_EQ(text.length(), pool - 1);
    EXPECT_EQ(text._poolSize(), pool);
    ASSERT_NE(text.tryAppendInPlace(1), nullptr);
    EXPECT_EQ(text.length(), pool);
    EXPECT_EQ(text.data()[pool], 0);
    EXPECT_EQ(text.tryAppendInPlace(0), text.data() + pool); // nothing asked: always room
}

} // namespace

// The array views: binding to the physical proxy, range errors, piecewise search and
// comparison over a proxy that hands out blocks, and edits through the writable view.
#include "arraytesthelpers.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tarrayref.h"
#include "kov_core/std/tconstarrayref.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using cBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
using cText = kstd::tArray<char, kstd::tArrayAsciiStringTraits<char>>;
using cByteView = kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>;
using cTextView = kstd::tConstArrayRef<char, kstd::tArrayAsciiStringTraits<char>>;
using cWriteView = kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>>;
using kovtest::cBlockProxy;
using kovtest::expectAssertion;
using kovtest::expectOutOfBounds;
using kovtest::expectOutOfRange;

template <class V> std::string viewStr(const V& v) {
    std::string s;
    for (unsigned int i = 0; i < v.length(); ++i)
        s += v.at(i);
    return s;
}

TEST(tConstArrayRefTest, ViewOfViewRefersToThePhysicalProxy) {
    const cBytes a("0123456789abcdefghij", 20);
    const cByteView outer(a, 10);
    const cByteView inner(outer, 2, 3);
    EXPECT_EQ(inner.offset(), 12u);
    EXPECT_EQ(viewStr(inner), "cde");
    unsigned int base = 0;
    EXPECT_EQ(inner.constProxyPhysical(base), &a);
    EXPECT_EQ(base, 12u);
    EXPECT_EQ(inner.proxyProvideData(1, 2), a.data() + 13); // no copy
    const cByteView part = outer.cut(1, 3);
    EXPECT_EQ(part.offset(), 11u);
    EXPECT_EQ(viewStr(part), "bc");
    EXPECT_EQ(inner[0], 'c');
}

TEST(tConstArrayRefTest, BindingAndCutCheckTheirRanges) {
    const cBytes a("abcd", 4);
    expectOutOfRange([&] { cByteView v(a, 3, 2); }, 2, 2, 1, "tConstArrayRef", "set");
    expectOutOfRange([&] { cByteView v(a, 5); }, 2, 5, 4, "tConstArrayRef", "set");
    const cByteView v(a, 0);
    expectOutOfRange([&] { (void)v.at(4); }, 0, 4, 3, "tConstArrayRef", "at");
    expectOutOfBounds([&] { (void)v.cut(2, 1); }, "tConstArrayRef", "cut");
    expectOutOfRange([&] { (void)v.cut(0, 5); }, 4, 5, 4, "tConstArrayRef", "cut");
    char out[4];
    expectOutOfRange([&] { v.proxyCopyPartTo(out, 3, 2); }, 2, 2, 1, "tConstArrayRef",
                     "copyPartTo");
    expectOutOfRange([&] { (void)v.proxyProvideData(5, 0); }, 0, 5, 3, "tConstArrayRef",
                     "provideData");
    const cByteView emptyView(a, 4);
    expectOutOfRange([&] { (void)emptyView.cut(0, 0); }, 0, 0, 0, "tConstArrayRef", "cut");

    const cByteView unbound;
    expectAssertion([&] { (void)unbound.cut(0, 0); }, "mpData != 0", "kov_core/std/tconstarrayref");
    expectAssertion([&] { (void)unbound[0]; }, "mpData != 0", "kov_core/std/tconstarrayref");
}

TEST(tConstArrayRefTest, CopyAssignSwapAndClear) {
    const cBytes a("abcdef", 6);
    cByteView v(a, 1, 2), w(a, 3);
    v.swap(w);
    EXPECT_EQ(viewStr(v), "def");
    EXPECT_EQ(viewStr(w), "bc");
    v = w;
    EXPECT_EQ(viewStr(v), "bc");
    v.setOpBlockSize(4);
    v.clear();
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(v.offset(), 0u);
    unsigned int base = 9;
    EXPECT_EQ(v.constProxyPhysical(base), nullptr);
    EXPECT_EQ(v.proxyPreferredBlockSize(), 0u);
}

TEST(tConstArrayRefTest, UnboundViewFindsNothingAndSortsFirst) {
    const cByteView none;
    bool found = true;
    EXPECT_EQ(none.find("a", 1, found, 3, 0), 0u); // no check without a proxy
    EXPECT_FALSE(found);
    EXPECT_EQ(none.relation("a", 1), -1);
    EXPECT_EQ(none.relation(nullptr, 0), 0);
    const cBytes a("a", 1);
    const cByteView some(a, 0);
    EXPECT_EQ(none.relation(some), -1);
    EXPECT_EQ(some.relation(none), 1);
    EXPECT_TRUE(none == cByteView());
}

TEST(tConstArrayRefTest, EmptyViewOfEmptyArraySearchesWithoutTouchingThePool) {
    const cBytes bytes; // no pool at all
    const cByteView v(bytes, 0);
    bool found = true;
    EXPECT_EQ(v.find("a", 1, found), 0u);
    EXPECT_FALSE(found);
    EXPECT_FALSE(v.contains("", 0));
    const char* none = nullptr;
    const cText text(none, 0);
    const cTextView t(text, 0);
    EXPECT_TRUE(t.contains("")); // an empty text is found, as on a pooled empty text
}

TEST(tConstArrayRefTest, ComparesWithoutTerminator) {
    const cText text("abc");
    const cBytes bytes("abc", 3);
    const cTextView tv(text, 0);
    const cByteView bv(bytes, 0);
    EXPECT_TRUE(tv == "abc");
    EXPECT_TRUE(bv == "abc");
    EXPECT_TRUE(bv.isEqual("abc"));
    EXPECT_TRUE(bv.isEqual("abcd", 3)); // compares n elements
    EXPECT_FALSE(bv.isEqual("abcd", 4));
    EXPECT_TRUE(bv < "abd");
    EXPECT_TRUE(bv > "ab");
    EXPECT_TRUE(bv <= "abc" && bv >= "abc");
    const cByteView ab(bytes, 0, 2);
    EXPECT_TRUE(ab < bv);
    EXPECT_TRUE(bv != ab);
    EXPECT_TRUE(bv >= ab);
    const cByteView emptyView(bytes, 3);
    EXPECT_EQ(emptyView.relation("", 0), 0);
    EXPECT_EQ(emptyView.relation("a", 1), -1);
    EXPECT_EQ(bv.relation("", 0), 1);
    EXPECT_EQ(bv.relation(nullptr, 0), 1);
    const char* null = nullptr;
    expectAssertion([&] { (void)(bv == null); }, "p", "kov_core/std/tconstarrayref");
    expectAssertion([&] { (void)bv.isEqual(null); }, "p", "kov_core/std/tconstarrayref");
}

TEST(tConstArrayRefTest, SearchEdgesFollowTheTraits) {
    const cText text("abcbc");
    const cTextView tv(text, 0);
    EXPECT_FALSE(tv.beginsWith("bc"));
    EXPECT_TRUE(tv.endsWith("bc"));
    EXPECT_TRUE(tv.endsWith(""));
    EXPECT_TRUE(tv.contains("cb"));
    const cBytes bytes("abcab", 5);
    const cByteView bv(bytes, 1); // "bcab"
    bool found = false;
    EXPECT_EQ(bv.find("ab", found), 2u);
    EXPECT_TRUE(found);
    EXPECT_EQ(bv.find('c', found, 2), 2u);
    EXPECT_FALSE(found);
    EXPECT_FALSE(bv.endsWith("", 0));
    EXPECT_TRUE(bv.beginsWith("bc"));
    expectOutOfBounds([&] { (void)bv.find("a", 1, found, 5, 0); }, "tConstArrayRef", "find");
    expectOutOfRange([&] { (void)bv.find("a", 1, found, 5, 1); }, 0, 5, 3, "tConstArrayRef",
                     "find");
}

TEST(tConstArrayRefTest, HorspoolSearchFindsSequenceAcrossBlockBorder) {
    cBlockProxy file("abcdefgh", 4);
    const cByteView v(file, 0);
    bool found = false;
    EXPECT_EQ(v.find("cde", 3, found), 2u); // windows [0, 4), [2, 6), ...
    EXPECT_TRUE(found);
    EXPECT_LE(file.largestRequest(), 4u);
    EXPECT_EQ(v.find("xyz", 3, found), 0u);
    EXPECT_FALSE(found);
}

TEST(tConstArrayRefTest, BlockwiseSearchAndComparisonMatchContiguousOnes) {
    std::mt19937 rng(11);
    for (int round = 0; round < 1500; ++round) {
        std::string text(1 + rng() % 40, 'a');
        for (char& c : text)
            c = "abc"[rng() % 3];
        const unsigned int block = 1 + rng() % 7;
        cBlockProxy file(text, block);
        const cBytes memory(text.data(), unsigned(text.size()));
        const unsigned int off = rng() % text.size();
        const cByteView pieces(file, off), whole(memory, off);
        std::string needle(1 + rng() % 5, 'a');
        for (char& c : needle)
            c = "abc"[rng() % 3];
        const unsigned int start = rng() % (whole.length() + 1);
        bool f1 = false, f2 = false;
        const unsigned int r1 = pieces.find(needle.data(), unsigned(needle.size()), f1, start);
        const unsigned int r2 = whole.find(needle.data(), unsigned(needle.size()), f2, start);
        ASSERT_EQ(f1, f2) << "round " << round;
        if (f1) {
            ASSERT_EQ(r1, r2) << "round " << round;
        }
        ASSERT_LE(file.largestRequest(), std::max<unsigned int>(block, unsigned(needle.size())));

        const int c1 = pieces.relation(needle.data(), unsigned(needle.size()));
        const int c2 = whole.relation(needle.data(), unsigned(needle.size()));
        ASSERT_EQ(c1 < 0, c2 < 0) << "round " << round;
        ASSERT_EQ(c1 == 0, c2 == 0) << "round " << round;
        const cByteView other(memory, rng() % text.size());
        ASSERT_EQ(pieces.relation(other) < 0, whole.relation(other) < 0) << "round " << round;
        ASSERT_EQ(pieces.relation(other) == 0, whole.relation(other) == 0) << "round " << round;
    }
}

TEST(tArrayRefTest, EditsGoToTheProxyAndRebindTheView) {
    cBytes a("0123456789", 10);
    cWriteView v(a, 2, 3); // "234"
    v.append('x');
    EXPECT_EQ(std::string(a.data(), a.length()), "01234x56789");
    EXPECT_EQ(viewStr(v), "234x");
    v.append("yz");
    v.insert(0, "AB", 2);
    v.insert(v.length(), "!", 1); // inserting at the length appends
    EXPECT_EQ(viewStr(v), "AB234xyz!");
    v.erase(1, 3);
    EXPECT_EQ(viewStr(v), "A4xyz!");
    v.truncate(2);
    EXPECT_EQ(viewStr(v), "A4");
    v.setSize(4);
    EXPECT_EQ(v.length(), 4u);
    v.fill('#');
    EXPECT_EQ(std::string(a.data(), a.length()), "01####56789");
    v.setSize(4); // same length: nothing
    EXPECT_EQ(a.length(), 11u);
    v[0] = 'q';
    v.at(1) = 'r';
    EXPECT_EQ(viewStr(v), "qr##");
}

TEST(tArrayRefTest, EditsRestoreThePreferredBlockSize) {
    cBlockProxy file("abcdefghij", 4);
    cWriteView v(file, 0);
    bool found = false;
    v.setOpBlockSize(0); // one piece: the whole view is asked for at once
    EXPECT_EQ(v.find("j", found), 9u);
    EXPECT_EQ(file.largestRequest(), 10u);

    cBlockProxy other("abcdefghij", 4);
    cWriteView w(other, 0);
    w.setOpBlockSize(0);
    w.append('k'); // re-binds: block size 4 again
    EXPECT_EQ(w.find("k", found), 10u);
    EXPECT_TRUE(found);
    EXPECT_EQ(other.largestRequest(), 4u);
}

TEST(tArrayRefTest, EditChecksComeBeforeAnyChange) {
    cBytes a("abcd", 4);
    cWriteView v(a, 1, 2); // "bc"
    expectOutOfRange([&] { v.insert(4, "x", 1); }, 0, 4, 2, "tArrayRef", "insert");
    expectOutOfRange([&] { v.erase(1, 2); }, 2, 2, 1, "tArrayRef", "erase");
    expectOutOfRange([&] { v.truncate(2); }, 0, 2, 1, "tArrayRef", "truncate");
    expectOutOfRange([&] { v.proxyInsertDefaultObjects(3, 1); }, 1, 3, 2, "tArrayRef",
                     "proxyInsertDefaultObjects");
    expectOutOfRange([&] { v.proxyPatchData(2, 1, "x"); }, 2, 1, 0, "tArrayRef", "proxyPatchData");
    expectOutOfRange([&] { (void)v.proxyProvideWriteableData(0, 3); }, 2, 3, 2, "tArrayRef",
                     "proxyProvideWriteableData");
    expectOutOfRange([&] { cWriteView w(a, 3, 2); }, 2, 2, 1, "tArrayRef", "set");
    EXPECT_EQ(std::string(a.data(), a.length()), "abcd");

    const char* null = nullptr;
    expectAssertion([&] { v.append(null, 0); }, "pData != 0", "kov_core/std/tarrayref");
    cWriteView unbound;
    unbound.truncate(0); // nothing on an empty view
    expectAssertion([&] { unbound.append('x'); }, "mpData != 0", "kov_core/std/tarrayref");
    expectAssertion([&] { unbound.insert(0, "x", 1); }, "mpData != 0", "kov_core/std/tarrayref");
    expectAssertion([&] { unbound.setSize(0); }, "mpData != 0", "kov_core/std/tarrayref");
    expectAssertion([&] { (void)unbound.proxyAt(0); }, "mpData != 0", "kov_core/std/tarrayref");
}

TEST(tArrayRefTest, ProxyOperationsForwardWithTheOffset) {
    cBlockProxy file("abcdefgh", 4);
    cWriteView v(file, 2, 4); // "cdef"
    EXPECT_EQ(v.proxyPreferredBlockSize(), 4u);
    v.proxyPatchData(1, 2, "XY");
    EXPECT_EQ(file.text(), "abcXYfgh");
    EXPECT_EQ(v.proxyProvideWriteableData(0, 1), nullptr); // the proxy keeps the default
    v.proxyInsert(4, "+", 1);
    v.proxyErase(0, 1);
    v.proxyInsertDefaultObjects(0, 1);
    v.proxySetSize(6);
    EXPECT_EQ(file.text(), "ab?XYf+?gh");
    EXPECT_EQ(viewStr(v), "?XYf+?");
    char out[3] = {};
    v.proxyCopyPartTo(out, 1, 2);
    EXPECT_EQ(std::string(out, 2), "XY");
    unsigned int base = 0;
    EXPECT_EQ(v.proxyPhysical(base), &file);
    EXPECT_EQ(base, 2u);
    cWriteView sub(v, 1, 2);
    EXPECT_EQ(sub.offset(), 3u);
    const cWriteView copy(sub);
    EXPECT_TRUE(copy == sub);
    EXPECT_TRUE(v < sub); // '?' before 'X': both pieces come from the same block proxy
    EXPECT_TRUE(sub > v);
    EXPECT_TRUE(sub.isEqual("XY"));

    cBytes a("abcd", 4);
    cWriteView av(a, 1, 2);
    EXPECT_EQ(av.proxyProvideWriteableData(0, 2), a.data() + 1);
}

} // namespace

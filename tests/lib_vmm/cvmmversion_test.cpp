// Version pairs and version-list differences: equality with version 0, the serialized form,
// and the difference against the plain definition (linear searches) on random lists, sorted
// as page walks make them and unsorted with repeated addresses.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "lib_vmm/core/cvmmversion.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using tPairs = std::vector<cVMMVersionPair>;

tVMMVersionList listOf(const tPairs& pairs) {
    tVMMVersionList list;
    for (const cVMMVersionPair& p : pairs)
        list.insert(list.end(), p);
    return list;
}

tPairs pairsOf(const tVMMVersionList& list) {
    tPairs pairs;
    for (const cVMMVersionPair& p : list)
        pairs.push_back(p);
    return pairs;
}

/// The difference as defined: linear searches from the start of each list.
tPairs plainDiff(const tPairs& a, const tPairs& b) {
    tPairs out;
    const auto firstWith = [](const tPairs& v, std::uint32_t address) {
        return std::find_if(v.begin(), v.end(),
                            [&](const cVMMVersionPair& p) { return p.pageAddress() == address; });
    };
    for (const cVMMVersionPair& p : a) {
        const auto q = firstWith(b, p.pageAddress());
        if (q == b.end() || !(*q == p))
            out.push_back(p);
    }
    for (const cVMMVersionPair& q : b) {
        const auto p = firstWith(a, q.pageAddress());
        if ((p == a.end() || !(*p == q)) && firstWith(out, q.pageAddress()) == out.end())
            out.push_back(q);
    }
    return out;
}

void expectSamePairs(const tPairs& actual, const tPairs& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].pageAddress(), expected[i].pageAddress());
        EXPECT_EQ(actual[i].pageVersion(), expected[i].pageVersion());
    }
}

tPairs diff(const tPairs& a, const tPairs& b) {
    tVMMVersionList out = listOf({{0x7000, 1}}); // emptied first
    vmmVersionDiff(listOf(a), listOf(b), out);
    return pairsOf(out);
}

} // namespace

TEST(cVMMVersionPairTest, EqualityNeedsAddressVersionAndNoZero) {
    const struct {
        const char* name;
        cVMMVersionPair a, b;
        bool equal;
    } cases[] = {
        {"same address and version", {0x1000, 5}, {0x1000, 5}, true},
        {"other version", {0x1000, 5}, {0x1000, 6}, false},
        {"other address", {0x1000, 5}, {0x2000, 5}, false},
        {"both version 0", {0x1000, 0}, {0x1000, 0}, false},
        {"one version 0", {0x1000, 0}, {0x1000, 5}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
    const cVMMVersionPair zero(0x1000, 0);
    EXPECT_FALSE(zero == zero);
}

TEST(cVMMVersionPairTest, SerializesTwo64BitValuesAndKeepsTheLowAddressBits) {
    ksa::cSerializeBinary s;
    cVMMVersionPair(0xFFFFF000u, 0x8877665544332211ull) >> s;
    std::uint64_t{0x100000005ull} >> s; // an address past 32 bits
    std::uint64_t{9} >> s;
    ksa::cSerializeBinary::tByteArray bytes;
    s.swapData(bytes);

    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
    std::uint64_t address = 0, version = 0;
    address << d;
    version << d;
    EXPECT_EQ(address, 0xFFFFF000u);
    EXPECT_EQ(version, 0x8877665544332211ull);
    cVMMVersionPair p;
    p << d;
    EXPECT_EQ(p.pageAddress(), 5u);
    EXPECT_EQ(p.pageVersion(), 9u);
    EXPECT_TRUE(d.eoc());
}

TEST(cVMMVersionDiffTest, KnownLists) {
    const std::uint64_t X = 0x11, Y = 0x22, Z = 0x33;
    const struct {
        const char* name;
        tPairs a, b, out;
    } cases[] = {
        {"changed, versionless and new pages",
         {{0x0000, X}, {0x1000, Y}, {0x2000, 0}},
         {{0x1000, Y}, {0x2000, 0}, {0x3000, Z}},
         {{0x0000, X}, {0x2000, 0}, {0x3000, Z}}},
        {"two empty lists", {}, {}, {}},
        {"a list with itself", {{0x0000, X}, {0x1000, Y}}, {{0x0000, X}, {0x1000, Y}}, {}},
        {"a list with itself holding version 0",
         {{0x0000, X}, {0x1000, 0}},
         {{0x0000, X}, {0x1000, 0}},
         {{0x1000, 0}}},
        {"changed version takes a's pair", {{0x1000, X}}, {{0x1000, Y}}, {{0x1000, X}}},
        {"unsorted b with a repeated address",
         {{0x2000, X}},
         {{0x3000, Z}, {0x1000, Y}, {0x3000, Y}, {0x2000, X}},
         {{0x3000, Z}, {0x1000, Y}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSamePairs(diff(c.a, c.b), c.out);
    }
}

TEST(cVMMVersionDiffTest, OutMayBeOneOfTheInputs) {
    tVMMVersionList a = listOf({{0x0000, 1}, {0x1000, 2}});
    const tVMMVersionList b = listOf({{0x1000, 2}, {0x2000, 3}});
    vmmVersionDiff(a, b, a);
    expectSamePairs(pairsOf(a), {{0x0000, 1}, {0x2000, 3}});
}

TEST(cVMMVersionDiffTest, RandomListsGiveThePlainResult) {
    std::mt19937 random(103);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const bool sorted = round % 2 == 0;
        const auto makeList = [&] {
            tPairs v;
            const int n = static_cast<int>(random() % 40);
            for (int i = 0; i < n; ++i) // few addresses and versions: many matches
                v.emplace_back(static_cast<std::uint32_t>(random() % 24) * 0x1000, random() % 4);
            if (sorted) {
                std::sort(v.begin(), v.end(), [](const auto& l, const auto& r) {
                    return l.pageAddress() < r.pageAddress();
                });
                v.erase(std::unique(v.begin(), v.end(),
                                    [](const auto& l, const auto& r) {
                                        return l.pageAddress() == r.pageAddress();
                                    }),
                        v.end());
            }
            return v;
        };
        const tPairs a = makeList();
        const tPairs b = makeList();
        expectSamePairs(diff(a, b), plainDiff(a, b));
    }
}

// tList: sentinel positions and their errors, deferred erasure during a walk, exchange,
// sorted insertion, splicing and copying, with element lifetimes counted.
#include "kov_core/std/tlist.h"
#include "kov_core/std/coutofboundsexception.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kstd::tList;

namespace {

using cIntList = tList<int>;

cIntList make(std::initializer_list<int> init) {
    cIntList l;
    for (int e : init)
        l.insert(l.end(), e);
    return l;
}

std::vector<int> values(const cIntList& l) {
    std::vector<int> out;
    for (const int& e : l)
        out.push_back(e);
    return out;
}

/// The list walked backwards from last() to start().
std::vector<int> backwards(const cIntList& l) {
    std::vector<int> out;
    for (auto it = l.last(); it != l.start(); --it)
        out.push_back(*it);
    return out;
}

cIntList::iterator at(cIntList& l, int index) {
    auto it = l.begin();
    for (int i = 0; i < index; ++i)
        ++it;
    return it;
}

struct cCounted {
    static int live;
    int value;
    explicit cCounted(int v) : value(v) { ++live; }
    cCounted(const cCounted& o) : value(o.value) { ++live; }
    ~cCounted() { --live; }
};
int cCounted::live = 0;

/// Counts beforeNodeDestroy calls.
class cHookList : public tList<int> {
public:
    mutable int hooked = 0;

protected:
    void beforeNodeDestroy(ElementNode&) const override { ++hooked; }
};

template <class F> std::string boundsOperation(F f) {
    try {
        f();
    } catch (const kstd::cOutOfBoundsException& e) {
        EXPECT_EQ(e.container(), "tList");
        return e.operation().c_str();
    }
    return "no exception";
}

} // namespace

TEST(cListTest, EmptyListPositionsAndTheirErrors) {
    cIntList l;
    EXPECT_TRUE(l.empty());
    EXPECT_EQ(l.begin(), l.end());
    EXPECT_EQ(l.last(), l.start());
    const struct Row {
        const char* expected;
        void (*call)(cIntList&);
    } rows[] = {
        {"tIterator::operator*()", [](cIntList& x) { (void)*x.begin(); }},
        {"iterator::operator*()",
         [](cIntList& x) { (void)*static_cast<const cIntList&>(x).start(); }},
        {"cIteratorBase::operator++()", [](cIntList& x) { ++x.end(); }},
        {"cIteratorBase::operator--()", [](cIntList& x) { --x.start(); }},
        {"cIteratorBase::operator++()", [](cIntList&) { ++cIntList::iterator(); }},
        {"iterator::eraseLater()", [](cIntList&) { cIntList::iterator().eraseLater(); }},
        {"erase(it)", [](cIntList& x) { x.erase(x.end()); }},
        {"erase(it)", [](cIntList& x) { x.erase(x.start()); }},
        {"exchange(..)", [](cIntList& x) { x.exchange(x.begin(), x.end()); }},
        {"insert(it)", [](cIntList& x) { x.insert(x.start(), 1); }},
        {"insert(it)", [](cIntList& x) { x.insert(cIntList::iterator(), 1); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expected);
        EXPECT_EQ(boundsOperation([&] { r.call(l); }), r.expected);
        EXPECT_TRUE(l.empty());
    }
    l.insert(l.begin(), 1);
    l.erase(l.begin());
    EXPECT_TRUE(l.empty());
}

TEST(cListTest, EraseLaterDuringAWalkThenPurgeRemovesExactlyTheMarked) {
    cCounted::live = 0;
    {
        tList<cCounted> l;
        for (int i = 0; i < 10; ++i)
            l.insert(l.end(), cCounted(i));
        std::vector<int> visited;
        for (auto it = l.begin(); it != l.end(); ++it) {
            visited.push_back((*it).value);
            if ((*it).value % 3 == 0)
                it.eraseLater(); // the walk goes on over the marked node
        }
        EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(cCounted::live, 10); // marked nodes stay until purge
        l.purge();
        std::vector<int> rest;
        for (const cCounted& e : l)
            rest.push_back(e.value);
        EXPECT_EQ(rest, (std::vector<int>{1, 2, 4, 5, 7, 8}));
        EXPECT_EQ(cCounted::live, 6);
        l.purge(); // nothing marked any more
        EXPECT_EQ(cCounted::live, 6);
    }
    EXPECT_EQ(cCounted::live, 0);

    cHookList hooked;
    for (int i = 0; i < 4; ++i)
        hooked.insert(hooked.end(), i);
    hooked.last().eraseLater();
    hooked.begin().eraseLater();
    hooked.purge();
    EXPECT_EQ(hooked.hooked, 2);
    hooked.clear();
    EXPECT_EQ(hooked.hooked, 4);
}

TEST(cListTest, ExchangeSwapsPlacesAndKeepsMarksWithPlaces) {
    const struct Row {
        const char* name;
        int a, b;
        std::vector<int> expected;
    } rows[] = {
        {"adjacent", 1, 2, {0, 2, 1, 3, 4}},       {"adjacent reversed", 2, 1, {0, 2, 1, 3, 4}},
        {"first and last", 0, 4, {4, 1, 2, 3, 0}}, {"last and first", 4, 0, {4, 1, 2, 3, 0}},
        {"apart", 1, 3, {0, 3, 2, 1, 4}},          {"itself", 2, 2, {0, 1, 2, 3, 4}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        cIntList l = make({0, 1, 2, 3, 4});
        at(l, r.a).eraseLater(); // the mark belongs to place a
        l.exchange(at(l, r.a), at(l, r.b));
        EXPECT_EQ(values(l), r.expected);
        std::vector<int> reversed(r.expected.rbegin(), r.expected.rend());
        EXPECT_EQ(backwards(l), reversed);
        l.purge();
        std::vector<int> purged = r.expected;
        purged.erase(purged.begin() + r.a);
        EXPECT_EQ(values(l), purged);
    }
}

TEST(cListTest, InsertSortedKeepsEqualElementsInOrder) {
    // Compares by the number only, so the letter shows the order among equals.
    struct cKey {
        int n;
        char tag;
        bool operator<(const cKey& o) const { return n < o.n; }
        bool operator>(const cKey& o) const { return n > o.n; }
    };
    tList<cKey> keys;
    for (cKey k : {cKey{1, 'a'}, cKey{3, 'a'}, cKey{5, 'a'}})
        keys.insert(keys.end(), k);
    keys.insertSorted(cKey{3, 'b'}, true);
    std::string order;
    for (const cKey& k : keys)
        order += std::to_string(k.n) + k.tag;
    EXPECT_EQ(order, "1a3a3b5a");

    const struct Row {
        const char* name;
        std::vector<int> initial;
        int v;
        bool ascending;
        std::vector<int> expected;
    } rows[] = {
        {"ascending middle", {1, 3, 5}, 4, true, {1, 3, 4, 5}},
        {"ascending front", {1, 3, 5}, 0, true, {0, 1, 3, 5}},
        {"ascending end", {1, 3, 5}, 6, true, {1, 3, 5, 6}},
        {"descending", {5, 3, 1}, 4, false, {5, 4, 3, 1}},
        {"descending end", {5, 3, 1}, 0, false, {5, 3, 1, 0}},
        {"empty", {}, 2, true, {2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        cIntList l;
        for (int e : r.initial)
            l.insert(l.end(), e);
        l.insertSorted(r.v, r.ascending);
        EXPECT_EQ(values(l), r.expected);
    }
    cIntList l = make({2, 4});
    l.insertSorted(make({5, 1, 3}), true);
    EXPECT_EQ(values(l), (std::vector<int>{1, 2, 3, 4, 5}));
    l.insertSorted(l, true);
    EXPECT_EQ(values(l), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
}

TEST(cListTest, InsertAndTakeOfWholeLists) {
    cIntList l = make({1, 4});
    l.insert(at(l, 1), make({2, 3}));
    EXPECT_EQ(values(l), (std::vector<int>{1, 2, 3, 4}));
    l.insert(at(l, 2), l); // copies of itself, taken before inserting
    EXPECT_EQ(values(l), (std::vector<int>{1, 2, 1, 2, 3, 4, 3, 4}));

    cIntList target = make({1});
    cIntList other = make({2, 3});
    auto end = target.end();
    target.take(end, other);
    EXPECT_EQ(values(target), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(backwards(target), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(other.empty());
    target.take(target.begin(), other); // empty: nothing changes
    EXPECT_EQ(values(target), (std::vector<int>{1, 2, 3}));
    other.insert(other.end(), 9);
    other.take(other.begin(), target);
    EXPECT_EQ(values(other), (std::vector<int>{1, 2, 3, 9}));
    EXPECT_THROW(other.take(other.begin(), other), kstd::cBugException);
    EXPECT_EQ(values(other), (std::vector<int>{1, 2, 3, 9}));
}

TEST(cListTest, CopiesAreIndependentAndLifetimesBalance) {
    cCounted::live = 0;
    {
        tList<cCounted> a;
        a.insert(a.end(), cCounted(1));
        a.insert(a.begin(), cCounted(0));
        tList<cCounted> b(a);
        (*b.begin()).value = 10;
        EXPECT_EQ((*a.begin()).value, 0);
        EXPECT_EQ(cCounted::live, 4);
        b = a;
        EXPECT_EQ(cCounted::live, 4);
        EXPECT_EQ((*b.begin()).value, 0);
        b = *&b;
        EXPECT_EQ((*b.last()).value, 1);
        b.swap(a);
        b.append_net(a);
        EXPECT_EQ(cCounted::live, 6);
        b.clear();
        EXPECT_TRUE(b.empty());
    }
    EXPECT_EQ(cCounted::live, 0);
}

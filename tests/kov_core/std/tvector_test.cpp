// tVector keeps heap copies behind a pool of whole steps that grows geometrically: pool
// sizing, index errors, ordering of the editing operations, notification, rebuilding and
// iteration.
#include "kov_core/std/tvector.h"
#include "../exceptiontext.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/coutofboundsexception.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using kstd::tVector;

namespace {

/// Exposes the pool and counts notifications.
template <class T> class tProbe : public tVector<T> {
public:
    using tVector<T>::getRequiredPoolSize;
    [[nodiscard]] unsigned int capacity() const { return this->mCapacity; }
    [[nodiscard]] bool hasPool() const { return this->getVector() != nullptr; }
    int notified = 0;

protected:
    void notifyElementRemoved(T&) override { ++notified; }
};

std::vector<int> values(const tVector<int>& v) {
    std::vector<int> out;
    for (const int& e : v)
        out.push_back(e);
    return out;
}

tVector<int> make(std::initializer_list<int> init) {
    tVector<int> v;
    for (int e : init)
        v.append(e);
    return v;
}

/// Counts live objects; throws from the copy that makes the live count reach failAt.
struct cLive {
    static int live;
    static int failAt;
    int value;
    explicit cLive(int v = 0) : value(v) { ++live; }
    cLive(const cLive& o) : value(o.value) {
        if (failAt && live + 1 == failAt)
            throw std::runtime_error("copy failed");
        ++live;
    }
    cLive& operator=(const cLive&) = default;
    ~cLive() { --live; }
};
int cLive::live = 0;
int cLive::failAt = 0;

} // namespace

TEST(cVectorTest, PoolGrowsByHalfItsCapacityInWholeSteps) {
    tProbe<int> v;
    EXPECT_FALSE(v.hasPool());
    EXPECT_EQ(v.capacity(), 0u);
    // Each row: size reached by appending, capacity then. Growth is half the capacity, at
    // least one step (10), rounded up to whole steps.
    const struct Row {
        unsigned int size, capacity;
    } rows[] = {{1, 10}, {10, 10}, {11, 20}, {21, 30}, {30, 30}, {31, 50}, {51, 80}, {81, 120}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.size);
        while (v.size() < r.size)
            v.append(static_cast<int>(v.size()));
        EXPECT_EQ(v.capacity(), r.capacity);
    }
    while (v.size() > 11)
        v.remove(v.size() - 1, tVector<int>::Notify);
    EXPECT_EQ(v.capacity(), 120u); // removing never shrinks
    v.optimizeMemory();
    EXPECT_EQ(v.capacity(), 20u);
    v.clear();
    EXPECT_EQ(v.size(), 0u);
    EXPECT_EQ(v.capacity(), 10u);

    // A larger step is the least growth; the pool stays a whole number of steps.
    v.setNumElementsAhead(3);
    for (int i = 0; i < 11; ++i)
        v.append(i);
    EXPECT_EQ(v.capacity(), 15u);
    while (v.size() < 15)
        v.append(0);
    v.setNumElementsAhead(100);
    v.insert(0, 1); // full: grows by the step, to whole steps of 100
    EXPECT_EQ(v.capacity(), 200u);
    EXPECT_THROW(v.setNumElementsAhead(0), kstd::cOutOfRangeException);
}

TEST(cVectorTest, AppendingReallocatesLogarithmicallyOften) {
    tProbe<int> v;
    unsigned int reallocations = 0;
    unsigned int capacity = 0;
    const unsigned int n = 100000;
    for (unsigned int i = 0; i < n; ++i) {
        v.append(static_cast<int>(i));
        if (v.capacity() != capacity)
            ++reallocations;
        capacity = v.capacity();
    }
    EXPECT_LE(reallocations, 30u); // a fixed step of 10 would reallocate 10000 times
    EXPECT_LE(v.capacity(), n + n / 2);
    EXPECT_EQ(v[n - 1], static_cast<int>(n - 1));
}

TEST(cVectorTest, ExactSizesRoundToTheStepOnly) {
    tProbe<int> v;
    for (int i = 0; i < 95; ++i)
        v.append(i);
    ASSERT_EQ(v.capacity(), 120u);
    // setSize and resize rebuild the vector with a pool sized for n, not grown.
    const struct Row {
        unsigned int size, capacity;
    } rows[] = {{95, 100}, {101, 110}, {1000, 1000}, {3, 10}, {0, 10}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.size);
        v.setSize(r.size);
        EXPECT_EQ(v.size(), r.size);
        EXPECT_EQ(v.capacity(), r.capacity);
    }
    // Copies and inserting a vector into a fresh one are exact as well.
    v.setSize(95);
    tProbe<int> copy;
    static_cast<tVector<int>&>(copy) = v;
    EXPECT_EQ(copy.capacity(), 100u);
    tProbe<int> fresh;
    fresh.insert(0, v);
    EXPECT_EQ(fresh.capacity(), 100u);
    fresh.append(v); // rebuilds: exact for the combined size
    EXPECT_EQ(fresh.capacity(), 190u);
}

TEST(cVectorTest, RequiredPoolSizeRoundsUpAndDetectsOverflow) {
    const struct Row {
        unsigned int n, expected;
    } rows[] = {{0, 10}, {1, 10}, {10, 10}, {11, 20}, {25, 30}, {4294967290u, 4294967290u}};
    tProbe<int> v;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(v.getRequiredPoolSize(r.n), r.expected);
    }
    try {
        (void)v.getRequiredPoolSize(0xFFFFFFFFu);
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("kov_core/std/tvector:590. (iRequired >= iNewSize)"),
                  std::string::npos)
            << kovtest::exceptionText(e);
    }
}

TEST(cVectorTest, IndexErrorsNameOperationAndLimit) {
    tVector<int> three = make({1, 2, 3});
    tVector<int> none;
    const struct Row {
        const char* operation;
        unsigned int index;
        long long max;
        void (*call)(tVector<int>&, unsigned int);
        bool onEmpty;
    } rows[] = {
        {"at", 3, 2, [](tVector<int>& v, unsigned int i) { (void)v.at(i); }, false},
        {"remove", 3, 2, [](tVector<int>& v, unsigned int i) { v.remove(i, v.Notify); }, false},
        {"insert", 4, 3, [](tVector<int>& v, unsigned int i) { v.insert(i, 9); }, false},
        {"insert", 5, 3, [](tVector<int>& v, unsigned int i) { v.insert(i, tVector<int>()); },
         false},
        {"insertSameSize", 0, 0, [](tVector<int>& v, unsigned int i) { v.insertRemoveLast(i, 9); },
         true},
        {"at", 0, 0, [](tVector<int>& v, unsigned int i) { (void)v.at(i); }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.operation) + " " + std::to_string(r.index));
        tVector<int>& v = r.onEmpty ? none : three;
        try {
            r.call(v, r.index);
            FAIL() << "no exception";
        } catch (const kstd::cOutOfRangeException& e) {
            EXPECT_EQ(e.container(), "tVector");
            EXPECT_EQ(e.operation(), r.operation);
            EXPECT_EQ(e.outOfRangeType(), kstd::cSTDExceptions::Index);
            EXPECT_EQ(e.errornousValue(), r.index);
            EXPECT_EQ(e.minValue(), 0);
            EXPECT_EQ(e.maxValue(), r.max);
        }
        EXPECT_EQ(values(three), (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(none.empty());
    }
}

TEST(cVectorTest, EditingOperationsPlaceElements) {
    tVector<int> v = make({1, 2, 3});
    v.insert(3, 4); // at the size: appends
    v.push_front(0);
    v.insert(2, 9);
    EXPECT_EQ(values(v), (std::vector<int>{0, 1, 9, 2, 3, 4}));
    EXPECT_EQ(v.insertRemoveLast(1, 7), 7);
    EXPECT_EQ(values(v), (std::vector<int>{0, 7, 1, 9, 2, 3}));
    v.insertRemoveLast(5, v[5]); // the value may be the dropped element itself
    EXPECT_EQ(values(v), (std::vector<int>{0, 7, 1, 9, 2, 3}));
    v.remove(0, tVector<int>::DontNotify);
    v.remove(4, tVector<int>::Notify);
    EXPECT_EQ(values(v), (std::vector<int>{7, 1, 9, 2}));

    v.insert(1, make({5, 6}));
    EXPECT_EQ(values(v), (std::vector<int>{7, 5, 6, 1, 9, 2}));
    v.insert(6, tVector<int>());
    EXPECT_EQ(v.size(), 6u);
    v.insert(0, v); // from itself
    EXPECT_EQ(values(v), (std::vector<int>{7, 5, 6, 1, 9, 2, 7, 5, 6, 1, 9, 2}));
    tVector<int> w = make({1, 2});
    w.append(w);
    w.append(make({3}));
    EXPECT_EQ(values(w), (std::vector<int>{1, 2, 1, 2, 3}));
}

TEST(cVectorTest, ElementReferencesSurvivePoolGrowth) {
    tVector<std::string> v;
    std::string& first = v.append("first");
    const std::string* address = &first;
    for (int i = 0; i < 100; ++i)
        v.append(std::to_string(i));
    v.insert(0, "front");
    EXPECT_EQ(&v[1], address);
    EXPECT_EQ(first, "first");
}

TEST(cVectorTest, NotificationFollowsTheRemoveMode) {
    tProbe<int> v;
    for (int i = 0; i < 5; ++i)
        v.append(i);
    v.remove(0, tVector<int>::DontNotify);
    EXPECT_EQ(v.notified, 0);
    v.remove(0, tVector<int>::Notify);
    EXPECT_EQ(v.notified, 1);
    v.insertRemoveLast(0, 9);
    EXPECT_EQ(v.notified, 2);
    v.clear();
    EXPECT_EQ(v.notified, 5);
}

TEST(cVectorTest, ResizeKeepsLeadingValuesAndAddsDefaults) {
    tVector<int> v = make({1, 2, 3, 4, 5});
    v.resize(3);
    EXPECT_EQ(values(v), (std::vector<int>{1, 2, 3}));
    v.setSize(7);
    EXPECT_EQ(values(v), (std::vector<int>{1, 2, 3, 0, 0, 0, 0}));
    tVector<int*> pointers;
    pointers.resize(2);
    EXPECT_EQ(pointers[0], nullptr);
    EXPECT_EQ(pointers[1], nullptr);
}

TEST(cVectorTest, ComparesSizesAndElements) {
    EXPECT_EQ(make({1, 2, 3}), make({1, 2, 3}));
    EXPECT_NE(make({1, 2, 3}), make({1, 2, 4}));
    EXPECT_NE(make({1, 2}), make({1, 2, 3}));
    EXPECT_EQ(tVector<int>(), make({}));
}

TEST(cVectorTest, CopiesAreDeepAndCarryTheStep) {
    tProbe<int> source;
    source.setNumElementsAhead(4);
    for (int i = 0; i < 5; ++i)
        source.append(i);
    tProbe<int> copy;
    static_cast<tVector<int>&>(copy) = source;
    copy[0] = 100;
    EXPECT_EQ(source[0], 0);
    EXPECT_EQ(copy.capacity(), 8u);
    copy.append(5);
    copy.append(6);
    copy.append(7);
    EXPECT_EQ(copy.capacity(), 8u);
    tVector<int> self = make({1, 2});
    self = *&self;
    EXPECT_EQ(values(self), (std::vector<int>{1, 2}));
}

TEST(cVectorTest, FailedCopiesLeaveTheVectorUnchanged) {
    cLive::live = 0;
    {
        tVector<cLive> v;
        for (int i = 0; i < 3; ++i)
            v.append(cLive(i));
        tVector<cLive> other;
        other.append(cLive(7));
        other.append(cLive(8));
        ASSERT_EQ(cLive::live, 5);
        const struct Row {
            const char* name;
            int copies; // element copies the operation makes
            void (*call)(tVector<cLive>&, const tVector<cLive>&);
        } rows[] = {
            {"insert vector", 2,
             [](tVector<cLive>& t, const tVector<cLive>& o) { t.insert(1, o); }},
            {"append vector", 5, [](tVector<cLive>& t, const tVector<cLive>& o) { t.append(o); }},
            {"assign", 2, [](tVector<cLive>& t, const tVector<cLive>& o) { t = o; }},
            {"insert", 1, [](tVector<cLive>& t, const tVector<cLive>& o) { t.insert(1, o[0]); }},
            {"insertRemoveLast", 1,
             [](tVector<cLive>& t, const tVector<cLive>& o) { t.insertRemoveLast(0, o[0]); }},
        };
        for (const Row& r : rows) {
            for (int failing = 1; failing <= r.copies; ++failing) {
                SCOPED_TRACE(std::string(r.name) + ", copy " + std::to_string(failing));
                cLive::failAt = cLive::live + failing;
                EXPECT_THROW(r.call(v, other), std::runtime_error);
                cLive::failAt = 0;
                ASSERT_EQ(v.size(), 3u);
                for (unsigned int i = 0; i < 3; ++i)
                    EXPECT_EQ(v[i].value, static_cast<int>(i));
                EXPECT_EQ(cLive::live, 5);
            }
        }
    }
    EXPECT_EQ(cLive::live, 0);
}

TEST(cVectorTest, IteratorPositionsAndStepping) {
    tVector<int> v = make({1, 2});
    const struct Row {
        const char* name;
        tVector<int>::iterator it;
        unsigned int index;
        bool beforeStart;
    } rows[] = {
        {"start", v.start(), 0, true}, {"begin", v.begin(), 0, false}, {"end", v.end(), 2, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.it.node().container(), &v);
        EXPECT_EQ(r.it.node().index(), r.index);
        EXPECT_EQ(r.it.node().beforeStart(), r.beforeStart);
    }

    auto it = v.start();
    EXPECT_THROW(--v.start(), kstd::cOutOfBoundsException);
    EXPECT_THROW((void)*it, kstd::cOutOfBoundsException);
    ++it;
    EXPECT_EQ(it, v.begin());
    *it = 5;
    ++it;
    ++it;
    EXPECT_EQ(it, v.end());
    try {
        ++it;
        FAIL() << "no exception";
    } catch (const kstd::cOutOfBoundsException& e) {
        EXPECT_EQ(e.container(), "tVector");
        EXPECT_EQ(e.operation(), "cIteratorBase::operator++()");
    }
    --it;
    EXPECT_EQ(*it, 2);
    --it;
    --it;
    EXPECT_EQ(it, v.start());

    const tVector<int>& cv = v;
    EXPECT_EQ(cv.begin() == cv.end(), false);
    EXPECT_EQ(values(cv), (std::vector<int>{5, 2}));
    try {
        (void)*cv.end();
        FAIL() << "no exception";
    } catch (const kstd::cOutOfBoundsException& e) {
        EXPECT_EQ(e.operation(), "iterator::operator*()");
    }
    tVector<int> empty;
    EXPECT_EQ(empty.begin(), empty.end());
}

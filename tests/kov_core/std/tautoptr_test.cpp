// tAutoPtr releases by pointer type, hands ownership over on copy and keeps the released
// object alive. Array/object mismatches would show as AddressSanitizer errors.
#include "kov_core/std/tautoptr.h"

#include <gtest/gtest.h>

using kstd::tAutoPtr;
using kstd::tAutoPtrType;

namespace {

struct cTracked {
    static int destroyed;
    int value = 0;
    cTracked() = default;
    explicit cTracked(int v) : value(v) {}
    virtual ~cTracked() { ++destroyed; }
};
int cTracked::destroyed = 0;

class cAutoPtrTest : public ::testing::Test {
protected:
    void SetUp() override { cTracked::destroyed = 0; }
};

tAutoPtr<cTracked> makeTracked(int v) {
    tAutoPtr<cTracked> p(new cTracked(v));
    return p; // leaves through the transfer record
}

} // namespace

TEST_F(cAutoPtrTest, DestructionReleasesAsThePointerTypeSays) {
    cTracked borrowed;
    struct Row {
        const char* name;
        tAutoPtrType::PointerType type;
        int destroyed;
    } rows[] = {
        {"object", tAutoPtrType::Object, 1},
        {"array of 3", tAutoPtrType::Array, 3},
        {"not owned", tAutoPtrType::NotOwned, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        cTracked::destroyed = 0;
        {
            cTracked* p = r.type == tAutoPtrType::Object  ? new cTracked
                          : r.type == tAutoPtrType::Array ? new cTracked[3]
                                                          : &borrowed;
            tAutoPtr<cTracked> a(p, r.type);
            EXPECT_EQ(a.pointerType(), r.type);
        }
        EXPECT_EQ(cTracked::destroyed, r.destroyed);
    }
}

TEST_F(cAutoPtrTest, CopyingHandsOwnershipOver) {
    cTracked* p = new cTracked[2];
    {
        tAutoPtr<cTracked> b;
        {
            tAutoPtr<cTracked> a(p, tAutoPtrType::Array);
            tAutoPtr<cTracked> c(a);
            EXPECT_FALSE(a);
            EXPECT_EQ(a.pointerType(), tAutoPtrType::Array); // the type stays behind
            EXPECT_EQ(c.get(), p);
            EXPECT_EQ(c.pointerType(), tAutoPtrType::Array);
            b = c;
            EXPECT_EQ(c.get(), nullptr);
        }
        EXPECT_EQ(cTracked::destroyed, 0);
        EXPECT_EQ(b.get(), p);
        EXPECT_EQ(b.pointerType(), tAutoPtrType::Array);
    }
    EXPECT_EQ(cTracked::destroyed, 2);
}

TEST_F(cAutoPtrTest, AssignmentReleasesThePreviousObjectButNotItself) {
    tAutoPtr<cTracked> a(new cTracked(1));
    tAutoPtr<cTracked> b(new cTracked(2));
    a = b;
    EXPECT_EQ(cTracked::destroyed, 1);
    EXPECT_EQ(a->value, 2);
    EXPECT_FALSE(b);

    tAutoPtr<cTracked>& self = a;
    a = self;
    EXPECT_EQ(cTracked::destroyed, 1);
    EXPECT_EQ((*a).value, 2);
}

TEST_F(cAutoPtrTest, ResetReleasesByTheHeldTypeAndKeepsTheSamePointer) {
    tAutoPtr<cTracked> a(new cTracked(1));
    cTracked* q = new cTracked[2];
    a.reset(q, tAutoPtrType::Array);
    EXPECT_EQ(cTracked::destroyed, 1);
    EXPECT_EQ(a.get(), q);

    // The same pointer again only changes the type.
    a.reset(q, tAutoPtrType::NotOwned);
    EXPECT_EQ(cTracked::destroyed, 1);
    EXPECT_EQ(a.pointerType(), tAutoPtrType::NotOwned);
    a.reset(q, tAutoPtrType::Array);
    a.reset();
    EXPECT_EQ(cTracked::destroyed, 3);
    EXPECT_FALSE(a);
}

TEST_F(cAutoPtrTest, ReleaseGivesUpWithoutDeleting) {
    cTracked* p = nullptr;
    {
        tAutoPtr<cTracked> a(new cTracked(7), tAutoPtrType::Object);
        p = a.release();
        EXPECT_FALSE(a);
        EXPECT_EQ(a.get(), nullptr);
        EXPECT_EQ(a.pointerType(), tAutoPtrType::Object);
    }
    EXPECT_EQ(cTracked::destroyed, 0);
    EXPECT_EQ(p->value, 7);
    delete p;
}

TEST_F(cAutoPtrTest, TransferRecordMovesOutOfTemporaries) {
    tAutoPtr<cTracked> a = makeTracked(1);
    EXPECT_EQ(a->value, 1);
    a = makeTracked(2);
    EXPECT_EQ(cTracked::destroyed, 1);
    EXPECT_EQ(a->value, 2);

    // A record that carries the held pointer changes nothing, not even the type.
    tAutoPtr<cTracked>::tAutoPtrRef<cTracked> same{a.get(), tAutoPtrType::NotOwned};
    a = same;
    EXPECT_EQ(a.pointerType(), tAutoPtrType::Object);
    EXPECT_EQ(cTracked::destroyed, 1);

    tAutoPtr<cTracked>::tAutoPtrRef<cTracked> record = a;
    EXPECT_FALSE(a);
    tAutoPtr<cTracked> b(record);
    EXPECT_EQ(b->value, 2);
    EXPECT_EQ(b.pointerType(), tAutoPtrType::Object);
}

TEST_F(cAutoPtrTest, IndexesArraysAndSwaps) {
    cTracked* arr = new cTracked[3];
    for (int i = 0; i < 3; ++i)
        arr[i].value = 10 + i;
    tAutoPtr<cTracked> a(arr, tAutoPtrType::Array);
    tAutoPtr<cTracked> b(new cTracked(5));
    EXPECT_EQ(a[2].value, 12);
    a.swap(b);
    EXPECT_EQ(a->value, 5);
    EXPECT_EQ(a.pointerType(), tAutoPtrType::Object);
    EXPECT_EQ(b[1].value, 11);
    EXPECT_EQ(b.pointerType(), tAutoPtrType::Array);
}

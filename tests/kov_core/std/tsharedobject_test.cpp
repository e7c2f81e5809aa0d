// tSharedObject: reference counts, invalidation of every handle at once, non-owning shares
// and the control block's lifetime (double deletions and leaks fail under ASan).
#include "kov_core/std/tsharedobject.h"
#include "../exceptiontext.h"

#include <gtest/gtest.h>

using kstd::tSharedObject;
using kstd::tSharedObjectData;

namespace {

struct cObject {
    static int destroyed;
    int value = 0;
    tSharedObject<cObject> self; // an optional handle to itself
    cObject() = default;
    explicit cObject(int v) : value(v) {}
    // Handles onto a stack object never delete it (the block does not own it); GCC does not
    // follow that flag and reports the deleting destructor it cannot reach.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
    virtual ~cObject() { ++destroyed; }
#pragma GCC diagnostic pop
};
int cObject::destroyed = 0;

using cHandle = tSharedObject<cObject>;

class cSharedObjectTest : public ::testing::Test {
protected:
    void SetUp() override { cObject::destroyed = 0; }
};

} // namespace

TEST_F(cSharedObjectTest, LastOwningHandleDeletesTheObject) {
    cHandle* first = new cHandle(new cObject(1));
    cHandle second(*first);
    EXPECT_EQ(first->refCount(), 2u);
    delete first;
    EXPECT_EQ(cObject::destroyed, 0);
    EXPECT_EQ(second.refCount(), 1u);
    EXPECT_TRUE(second.unique());
    EXPECT_EQ(second->value, 1);
    second = cHandle();
    EXPECT_EQ(cObject::destroyed, 1);
    EXPECT_TRUE(second.null());
    EXPECT_EQ(second.refCount(), 0u);
}

TEST_F(cSharedObjectTest, InvalidateOneOfThreeHandlesEmptiesAll) {
    {
        cHandle a(new cObject(1));
        cHandle b(a);
        cHandle c;
        c = b;
        EXPECT_EQ(a.refCount(), 3u);
        b.invalidateObject();
        EXPECT_EQ(cObject::destroyed, 1);
        for (const cHandle* h : {&a, &b, &c}) {
            EXPECT_TRUE(h->null());
            EXPECT_FALSE(*h);
            EXPECT_EQ(h->get(), nullptr);
            EXPECT_EQ(h->operator->(), nullptr);
            EXPECT_EQ(h->refCount(), 0u);
            try {
                (void)**h;
                FAIL() << "no exception";
            } catch (const kstd::cBugException& e) {
                EXPECT_EQ(kovtest::exceptionText(e), "Invalid shared object dereference!");
                EXPECT_EQ(e.sourceFileLine(), 0u);
            }
        }
        EXPECT_EQ(a.sharedData()->dataRefs, 3u); // the block stays for the handles
        cHandle d(c);                            // copying a null handle stays null
        EXPECT_TRUE(d.null());
        EXPECT_EQ(d.sharedData(), a.sharedData());
        EXPECT_EQ(a.sharedData()->dataRefs, 4u);
        a.invalidateObject();
    }
    EXPECT_EQ(cObject::destroyed, 1);
}

TEST_F(cSharedObjectTest, SharedReferenceNeverDeletes) {
    cObject object(5);
    {
        cHandle a(object);
        cHandle b(a);
        EXPECT_EQ(&*b, &object);
        b.invalidateObject();
        EXPECT_TRUE(a.null());
        cHandle c;
        c = object;
        EXPECT_EQ(c.get(), &object);
    }
    EXPECT_EQ(cObject::destroyed, 0);
}

TEST_F(cSharedObjectTest, BlockConstructorAndComparison) {
    cHandle a(new cObject);
    cHandle b(a.sharedData(), a.get());
    EXPECT_EQ(a.refCount(), 2u);
    EXPECT_EQ(a, b);

    tSharedObjectData* stale = new tSharedObjectData{true, 0, 1};
    cObject unrelated;
    cHandle none(stale, &unrelated);
    EXPECT_EQ(none.sharedData(), nullptr);
    EXPECT_EQ(stale->dataRefs, 1u);
    delete stale;
    EXPECT_EQ(cHandle(nullptr, &unrelated).sharedData(), nullptr);

    EXPECT_EQ(none, cHandle());
    EXPECT_NE(a, none);
    EXPECT_NE(a, cHandle(new cObject));
    EXPECT_EQ(cObject::destroyed, 1);
}

TEST_F(cSharedObjectTest, SelfAssignmentAndResetKeepCountsRight) {
    cHandle a(new cObject(1));
    cHandle b(a);
    a = *&a;
    EXPECT_EQ(a.refCount(), 2u);
    EXPECT_EQ(a.sharedData()->dataRefs, 2u);
    b.reset(new cObject(2));
    EXPECT_EQ(a.refCount(), 1u);
    EXPECT_EQ(b->value, 2);
    a.swap(b);
    EXPECT_EQ(a->value, 2);
    b.reset(nullptr);
    EXPECT_EQ(cObject::destroyed, 1);
    EXPECT_EQ(b.sharedData(), nullptr);
}

TEST_F(cSharedObjectTest, InvalidatingAnObjectThatHoldsItselfDeletesOnce) {
    cHandle outer(new cObject(1));
    outer->self = outer;
    EXPECT_EQ(outer.refCount(), 2u);
    tSharedObjectData* block = outer.sharedData();
    outer.invalidateObject();
    EXPECT_EQ(cObject::destroyed, 1);
    EXPECT_EQ(block->dataRefs, 1u); // the inner handle went, the block stays for outer
}

TEST_F(cSharedObjectTest, AutoPointerConstructionFollowsItsOwnership) {
    {
        kstd::tAutoPtr<cObject> owned(new cObject(1));
        cHandle a(owned);
        EXPECT_FALSE(owned);
        EXPECT_EQ(a->value, 1);
    }
    EXPECT_EQ(cObject::destroyed, 1);

    cObject borrowed(2);
    {
        cHandle b(kstd::tAutoPtr<cObject>(&borrowed, kstd::tAutoPtrType::NotOwned));
        EXPECT_EQ(b.get(), &borrowed);
    }
    EXPECT_EQ(cObject::destroyed, 1);

    // A shared object deletes single objects only: an array is refused, and the auto
    // pointer still releases it as an array.
    // (The array is allocated in a statement of its own: GCC 12 runs the element cleanup of
    // a new[] again when a later part of the same full-expression throws.)
    cObject* array = new cObject[2];
    EXPECT_THROW(cHandle(kstd::tAutoPtr<cObject>(array, kstd::tAutoPtrType::Array)),
                 kstd::cBugException);
    EXPECT_EQ(cObject::destroyed, 3);
    EXPECT_TRUE(cHandle(kstd::tAutoPtr<cObject>()).null());
}

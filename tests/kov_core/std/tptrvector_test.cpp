// tPtrVector releases its objects exactly under its guard mode (0 deletes, 1 deletes as
// arrays, 2 owns nothing); copies never own. Array/object mismatches fail under ASan.
// Parallel to tptrlist_test.cpp on purpose: both pointer containers make the same ownership
// promises, each under its own guard modes.
#include "kov_core/std/tptrvector.h"
#include "kov_core/std/coutofrangeexception.h"

#include <gtest/gtest.h>
#include <vector>

using kstd::tPtrVector;

namespace {

struct cCounted {
    static int constructed;
    static int destroyed;
    int value = 0;
    cCounted() { ++constructed; }
    explicit cCounted(int v) : value(v) { ++constructed; }
    virtual ~cCounted() { ++destroyed; }
};
int cCounted::constructed = 0;
int cCounted::destroyed = 0;

using cVec = tPtrVector<cCounted>;

/// Calls the removal hook directly.
class cHookProbe : public cVec {
public:
    void notify(cCounted*& p) { notifyElementRemoved(p); }
};

class cPtrVectorTest : public ::testing::Test {
protected:
    void SetUp() override { cCounted::constructed = cCounted::destroyed = 0; }
};

/// Appends n objects, single or arrays of two as the mode wants them; lists them in all.
void fill(cVec& v, int n, cVec::GuardMode mode, std::vector<cCounted*>* all = nullptr) {
    for (int i = 0; i < n; ++i) {
        cCounted* p = v.append(mode == cVec::DeleteArray ? new cCounted[2] : new cCounted(i));
        if (all)
            all->push_back(p);
    }
}

} // namespace

TEST_F(cPtrVectorTest, GuardModeDecidesWhatRemovalClearAndDestructionDelete) {
    const struct Row {
        const char* name;
        cVec::GuardMode mode;
        int perElement; // destructions per released element
    } rows[] = {
        {"0 deletes objects", cVec::DeleteObject, 1},
        {"1 deletes arrays", cVec::DeleteArray, 2},
        {"2 owns nothing", cVec::NotOwned, 0},
    };
    static_assert(cVec::DeleteObject == 0 && cVec::DeleteArray == 1 && cVec::NotOwned == 2);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        cCounted::constructed = cCounted::destroyed = 0;
        std::vector<cCounted*> all;
        cCounted* kept = nullptr;
        {
            cVec v;
            EXPECT_EQ(v.guardMode(), cVec::NotOwned);
            v.setGuardMode(r.mode);
            fill(v, 6, r.mode, &all);
            v.append(nullptr); // null elements are skipped
            kept = v[0];
            v.remove(0, cVec::DontNotify);
            EXPECT_EQ(cCounted::destroyed, 0);
            v.remove(0, cVec::Notify);
            EXPECT_EQ(cCounted::destroyed, r.perElement);
            v.setSize(3); // drops the last object and the null, under the guard mode
            EXPECT_EQ(cCounted::destroyed, 2 * r.perElement);
            v.resize(5);
            EXPECT_EQ(v[4], nullptr);
            v.clear();
            EXPECT_EQ(cCounted::destroyed, 5 * r.perElement);
            fill(v, 2, r.mode, &all);
        }
        EXPECT_EQ(cCounted::destroyed, 7 * r.perElement);
        if (r.mode == cVec::NotOwned) {
            for (cCounted* p : all)
                delete p;
        } else if (r.mode == cVec::DeleteArray) {
            delete[] kept;
        } else {
            delete kept;
        }
        EXPECT_EQ(cCounted::destroyed, cCounted::constructed);
    }
}

TEST_F(cPtrVectorTest, HookNullsReleasedPointersOnlyWhenOwning) {
    cCounted object;
    cHookProbe v;
    cCounted* p = &object;
    v.notify(p);
    EXPECT_EQ(p, &object);
    v.setGuardMode(cVec::DeleteObject);
    p = new cCounted;
    v.notify(p);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(cCounted::destroyed, 1);
}

TEST_F(cPtrVectorTest, TakeHandsOverOnlyInModeZero) {
    cVec v;
    v.setGuardMode(cVec::DeleteObject);
    fill(v, 3, cVec::DeleteObject);
    {
        kstd::tAutoPtr<cCounted> taken = v.take(1);
        EXPECT_EQ(taken->value, 1);
        EXPECT_EQ(taken.pointerType(), kstd::tAutoPtrType::Object);
        EXPECT_EQ(v.size(), 2u);
        EXPECT_EQ(cCounted::destroyed, 0);
    }
    EXPECT_EQ(cCounted::destroyed, 1);
    EXPECT_THROW((void)v.take(2), kstd::cOutOfRangeException);

    for (cVec::GuardMode mode : {cVec::DeleteArray, cVec::NotOwned}) {
        SCOPED_TRACE(mode);
        v.setGuardMode(mode);
        kstd::tAutoPtr<cCounted> none = v.take(0);
        EXPECT_FALSE(none);
        EXPECT_EQ(none.pointerType(), kstd::tAutoPtrType::Object);
        EXPECT_EQ(v.size(), 2u);
    }
    v.setGuardMode(cVec::DeleteObject);
}

TEST_F(cPtrVectorTest, CopiesAndAssignmentTargetsDoNotOwn) {
    cVec owner;
    owner.setGuardMode(cVec::DeleteObject);
    fill(owner, 3, cVec::DeleteObject);
    {
        cVec copy(owner);
        EXPECT_EQ(copy.guardMode(), cVec::NotOwned);
        EXPECT_EQ(copy[2], owner[2]);
    }
    EXPECT_EQ(cCounted::destroyed, 0);

    cVec target;
    target.setGuardMode(cVec::DeleteObject);
    fill(target, 2, cVec::DeleteObject);
    target = owner;
    EXPECT_EQ(cCounted::destroyed, 2); // target's previous objects
    EXPECT_EQ(target.guardMode(), cVec::NotOwned);
    EXPECT_EQ(target.size(), 3u);
    EXPECT_EQ(target[0], owner[0]);

    owner = *&owner; // self-assignment keeps ownership and objects
    EXPECT_EQ(owner.guardMode(), cVec::DeleteObject);
    EXPECT_EQ(owner[0]->value, 0);
}

TEST_F(cPtrVectorTest, MoveFromAndSwapCarryOwnership) {
    cCounted* objects[2] = {new cCounted(1), new cCounted(2)};
    {
        cVec a;
        a.setGuardMode(cVec::DeleteObject);
        a.append(new cCounted(0)); // released by moveFrom
        {
            cVec b;
            b.setGuardMode(cVec::DeleteObject);
            b.append(objects[0]);
            b.append(objects[1]);
            a.moveFrom(b);
            EXPECT_EQ(cCounted::destroyed, 1);
            EXPECT_EQ(a.guardMode(), cVec::DeleteObject);
            EXPECT_EQ(b.guardMode(), cVec::NotOwned);
            EXPECT_EQ(b.size(), 2u);
        }
        EXPECT_EQ(cCounted::destroyed, 1);
        cVec c;
        c.swapWithOwnership(a);
        EXPECT_EQ(a.guardMode(), cVec::NotOwned);
        EXPECT_TRUE(a.empty());
        EXPECT_EQ(c.guardMode(), cVec::DeleteObject);
        EXPECT_EQ(c[1], objects[1]);
    }
    EXPECT_EQ(cCounted::destroyed, 3);
}

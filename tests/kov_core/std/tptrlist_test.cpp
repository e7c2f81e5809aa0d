// tPtrList releases its objects exactly under its own guard-mode numbering (0 owns nothing,
// 1 deletes, 2 deletes as arrays), unlike tPtrVector; take, copies and moves of ownership.
#include "kov_core/std/tptrlist.h"
#include "kov_core/std/tptrvector.h"
#include "kov_core/std/coutofboundsexception.h"

#include <gtest/gtest.h>

using kstd::tPtrList;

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

using cList = tPtrList<cCounted>;

class cPtrListTest : public ::testing::Test {
protected:
    void SetUp() override { cCounted::constructed = cCounted::destroyed = 0; }
};

cCounted* make(bool array, int value = 0) {
    if (!array)
        return new cCounted(value);
    cCounted* p = new cCounted[2];
    p[0].value = value;
    return p;
}

} // namespace

TEST_F(cPtrListTest, GuardModeDecidesWhatEachNodeRemovalDeletes) {
    const struct Row {
        const char* name;
        cList::GuardMode mode;
        int perElement; // destructions per released element
    } rows[] = {
        {"0 owns nothing", cList::NotOwned, 0},
        {"1 deletes objects", cList::DeleteObject, 1},
        {"2 deletes arrays", cList::DeleteArray, 2},
    };
    static_assert(cList::NotOwned == 0 && cList::DeleteObject == 1 && cList::DeleteArray == 2);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        cCounted::constructed = cCounted::destroyed = 0;
        const bool arrays = r.mode == cList::DeleteArray;
        std::vector<cCounted*> all;
        {
            cList l;
            EXPECT_EQ(l.guardMode(), cList::NotOwned);
            l.setGuardMode(r.mode);
            for (int i = 0; i < 6; ++i)
                all.push_back(l.insert(l.end(), make(arrays, i)));
            l.insert(l.end(), nullptr); // null elements are skipped
            l.erase(l.begin());
            EXPECT_EQ(cCounted::destroyed, r.perElement);
            l.begin().eraseLater();
            l.purge();
            EXPECT_EQ(cCounted::destroyed, 2 * r.perElement);
            auto it = l.begin();
            ++it;
            it.eraseLater();
            l.purge();
            EXPECT_EQ(cCounted::destroyed, 3 * r.perElement);
            l.clear();
            EXPECT_EQ(cCounted::destroyed, 6 * r.perElement);
            all.push_back(l.insert(l.end(), make(arrays, 6)));
        }
        EXPECT_EQ(cCounted::destroyed, 7 * r.perElement);
        if (r.mode == cList::NotOwned) {
            for (cCounted* p : all)
                delete p;
            EXPECT_EQ(cCounted::destroyed, 7);
        } else {
            EXPECT_EQ(cCounted::destroyed, cCounted::constructed);
        }
    }
}

TEST_F(cPtrListTest, SameModeNumberMeansDifferentOwnershipThanInThePointerVector) {
    // Mode 1 deletes single objects in a list but arrays in a vector; mode 0 owns nothing
    // in a list but deletes in a vector.
    {
        cList list;
        list.setGuardMode(static_cast<cList::GuardMode>(1));
        list.insert(list.end(), make(false));
        kstd::tPtrVector<cCounted> vector;
        vector.setGuardMode(static_cast<kstd::tPtrVector<cCounted>::GuardMode>(1));
        vector.append(make(true));
    }
    EXPECT_EQ(cCounted::destroyed, 3);
    cCounted kept;
    {
        cList list;
        list.setGuardMode(static_cast<cList::GuardMode>(0));
        list.insert(list.end(), &kept);
        kstd::tPtrVector<cCounted> vector;
        vector.setGuardMode(static_cast<kstd::tPtrVector<cCounted>::GuardMode>(0));
        vector.append(make(false));
    }
    EXPECT_EQ(cCounted::destroyed, 4);
}

TEST_F(cPtrListTest, TakeHandsTheObjectOverOnlyFromOwningLists) {
    cList l;
    l.insert(l.end(), make(false, 1));
    auto it = l.begin();
    try {
        (void)l.take(it);
        FAIL() << "no exception";
    } catch (const kstd::cOutOfBoundsException& e) {
        EXPECT_EQ(e.container(), "tList");
        EXPECT_EQ(e.operation(), "take()");
    }
    EXPECT_FALSE(l.empty());

    const struct Row {
        cList::GuardMode mode;
        kstd::tAutoPtrType::PointerType type;
    } rows[] = {{cList::DeleteObject, kstd::tAutoPtrType::Object},
                {cList::DeleteArray, kstd::tAutoPtrType::Array}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        cCounted::destroyed = 0;
        {
            cList owner;
            owner.setGuardMode(r.mode);
            owner.insert(owner.end(), make(r.mode == cList::DeleteArray, 7));
            owner.insert(owner.end(), make(r.mode == cList::DeleteArray, 8));
            auto pos = owner.begin();
            kstd::tAutoPtr<cCounted> taken = owner.take(pos);
            EXPECT_EQ(owner.guardMode(), r.mode);
            EXPECT_EQ(cCounted::destroyed, 0);
            EXPECT_EQ(taken->value, 7);
            EXPECT_EQ(taken.pointerType(), r.type);
            EXPECT_EQ((*owner.begin())->value, 8);
            EXPECT_THROW((void)*pos, kstd::cOutOfBoundsException); // pos no longer has a node
            auto end = owner.end();
            EXPECT_THROW((void)owner.take(end), kstd::cOutOfBoundsException);
        }
        EXPECT_EQ(cCounted::destroyed, r.mode == cList::DeleteArray ? 4 : 2);
    }
    delete *l.begin(); // l does not own it
}

TEST_F(cPtrListTest, CopiesAssignmentsAndMovesOfOwnership) {
    cList owner;
    owner.setGuardMode(cList::DeleteObject);
    owner.insert(owner.end(), make(false, 1));
    owner.insert(owner.end(), make(false, 2));
    {
        cList copy(owner);
        EXPECT_EQ(copy.guardMode(), cList::NotOwned);
        cList assigned;
        assigned.setGuardMode(cList::DeleteObject);
        assigned.insert(assigned.end(), make(false, 3));
        assigned = owner;
        EXPECT_EQ(cCounted::destroyed, 1); // its previous object
        EXPECT_EQ(assigned.guardMode(), cList::NotOwned);
        EXPECT_EQ(*assigned.begin(), *owner.begin());
    }
    EXPECT_EQ(cCounted::destroyed, 1);
    owner = *&owner;
    EXPECT_EQ(owner.guardMode(), cList::DeleteObject);
    EXPECT_EQ((*owner.begin())->value, 1);

    cList moved;
    moved.setGuardMode(cList::DeleteObject);
    moved.insert(moved.end(), make(false, 4));
    moved.moveFrom(owner);
    EXPECT_EQ(cCounted::destroyed, 2);
    EXPECT_EQ(moved.guardMode(), cList::DeleteObject);
    EXPECT_EQ(owner.guardMode(), cList::NotOwned);
    EXPECT_EQ((*owner.last())->value, 2);
    owner.clear();
    EXPECT_EQ(cCounted::destroyed, 2);

    cList extra;
    extra.insert(extra.end(), make(false, 5));
    moved.append(extra);
    EXPECT_EQ((*moved.last())->value, 5);
    EXPECT_EQ(moved.guardMode(), cList::DeleteObject);
    EXPECT_FALSE(extra.empty());

    cList swapped;
    swapped.swapWithOwnership(moved);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(moved.guardMode(), cList::NotOwned);
    swapped.clear();
    EXPECT_EQ(cCounted::destroyed, 5);
}

TEST_F(cPtrListTest, GuardedInsertDeletesTheObjectWhenInsertionFails) {
    cList l;
    l.setGuardMode(cList::DeleteObject);
    cCounted* p = make(false, 1);
    EXPECT_EQ(l.guardedInsert(l.end(), kstd::tAutoPtr<cCounted>(p)), p);
    EXPECT_EQ(*l.begin(), p);
    EXPECT_THROW(l.guardedInsert(l.start(), kstd::tAutoPtr<cCounted>(make(false, 2))),
                 kstd::cOutOfBoundsException);
    EXPECT_EQ(cCounted::destroyed, 1);
    EXPECT_EQ(cCounted::constructed, 2);
}

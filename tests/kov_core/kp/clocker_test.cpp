// The recursive locker and its guards: nesting, try-locking, temporary unlocking and the
// null-locker forms. Another thread probes whether the lock is free; the probe is joined
// before the result is read, so nothing waits on time.
#include "kov_core/kp/clocker.h"
#include "kov_core/std/cstdexceptions.h"

#include <gtest/gtest.h>
#include <thread>

using kp::cLocker;

namespace {

/// Whether another thread can take the locker right now (it releases it again at once).
bool freeForOtherThreads(cLocker& locker) {
    bool locked = false;
    std::thread probe([&] {
        cLocker::cLock lock(locker.tryLock());
        locked = lock.isLocked();
    });
    probe.join();
    return locked;
}

} // namespace

TEST(cLockerTest, NestedLocksOnOneThreadAreReleasedByTheirGuards) {
    cLocker locker;
    {
        cLocker::cLock outer = locker.lock();
        EXPECT_TRUE(outer.isLocked());
        {
            cLocker::cLock inner(&locker);
            EXPECT_TRUE(inner.isLocked());
            EXPECT_FALSE(freeForOtherThreads(locker));
        }
        EXPECT_FALSE(freeForOtherThreads(locker));
    }
    EXPECT_TRUE(freeForOtherThreads(locker));
}

TEST(cLockerTest, TryLockTakesOnlyAFreeLock) {
    cLocker locker;
    {
        cLocker::cLock mine(locker.tryLock());
        EXPECT_TRUE(mine.isLocked());
        // The holder may take it again without waiting.
        cLocker::cLock again(locker.tryLock());
        EXPECT_TRUE(again.isLocked());
        EXPECT_FALSE(freeForOtherThreads(locker));
    }
    EXPECT_TRUE(freeForOtherThreads(locker));
    // A failed try releases nothing when its guard ends: the holder keeps the lock.
    cLocker::cLock held(locker.lock());
    bool otherGotIt = true;
    std::thread other([&] {
        cLocker::cLock attempt(locker.tryLock());
        otherGotIt = attempt.isLocked();
    });
    other.join();
    EXPECT_FALSE(otherGotIt);
    EXPECT_FALSE(freeForOtherThreads(locker));
}

TEST(cLockerTest, UnlockGuardFreesTheLockForItsLifetime) {
    cLocker locker;
    cLocker::cLock lock(locker.lock());
    {
        cLocker::cUnlock open = locker.unlock();
        EXPECT_TRUE(freeForOtherThreads(locker));
    }
    EXPECT_FALSE(freeForOtherThreads(locker));
    {
        cLocker::cUnlock open(&locker);
        EXPECT_TRUE(freeForOtherThreads(locker));
    }
    EXPECT_FALSE(freeForOtherThreads(locker));
}

TEST(cLockerTest, NullLockerGuardsDoNothing) {
    cLocker::cLock lock(static_cast<cLocker*>(nullptr));
    EXPECT_TRUE(lock.isLocked());
    cLocker::cUnlock unlock(static_cast<cLocker*>(nullptr));
}

TEST(cLockerTest, UnlockWithoutHoldingIsAnAssertion) {
    cLocker locker;
    EXPECT_THROW(locker.doUnlock(), kstd::cBugException);
    // Still usable afterwards.
    locker.doLock();
    locker.doUnlock();
    EXPECT_TRUE(freeForOtherThreads(locker));
}

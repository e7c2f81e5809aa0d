// kp::cLocker, the framework's recursive lock, with its scope guards for locking and for
// running a stretch of a locked region without the lock.
#pragma once

#include "kov_core/std/tautoptr.h"

namespace kpi {
class cAbstractMutexImpl;
}

namespace kp {

/// A recursive mutex: a thread that holds it may take it again. Owns its platform mutex.
/// Lock and unlock through the guards cLock and cUnlock, which release exactly what they
/// took. Not copyable.
class cLocker {
public:
    class cLock;
    class cUnlock;

    /// A request to lock; nothing is locked until a cLock is made from it.
    class cLockRef {
    public:
        cLockRef(cLocker& locker, bool tryOnly) : mLocker(&locker), mTryOnly(tryOnly) {}

    private:
        friend class cLock;
        cLocker* mLocker;
        bool mTryOnly;
    };

    /// Scope guard that holds the lock from construction to destruction.
    class cLock {
    public:
        /// Takes the lock of r's locker; for a try-only request only when that is possible
        /// without waiting (see isLocked()). Implicit, so `cLock l = locker.lock();` reads
        /// as intended.
        cLock(const cLockRef& r);
        /// Takes the lock of *p; a null p locks nothing (and isLocked() is still true).
        explicit cLock(cLocker* p);
        ~cLock();
        cLock(const cLock&) = delete;
        cLock& operator=(const cLock&) = delete;

        /// Whether the guard holds the lock (true for a null locker as well).
        [[nodiscard]] bool isLocked() const { return mLocked; }

    private:
        cLocker* mLocker;
        bool mLocked;
    };

    /// A request to unlock; nothing is released until a cUnlock is made from it.
    class cUnlockRef {
    public:
        explicit cUnlockRef(cLocker& locker) : mLocker(&locker) {}

    private:
        friend class cUnlock;
        cLocker* mLocker;
    };

    /// Scope guard that releases one hold of the lock from construction to destruction.
    /// Made only inside a region whose lock the calling thread holds.
    class cUnlock {
    public:
        cUnlock(const cUnlockRef& r);
        /// Releases *p; a null p releases nothing.
        explicit cUnlock(cLocker* p);
        ~cUnlock();
        cUnlock(const cUnlock&) = delete;
        cUnlock& operator=(const cUnlock&) = delete;

    private:
        cLocker* mLocker;
    };

    /// Creates the platform mutex (kpi::cPlatform::createMutexImpl).
    cLocker();
    ~cLocker();
    cLocker(const cLocker&) = delete;
    cLocker& operator=(const cLocker&) = delete;

    /// Requests; see cLockRef and cUnlockRef.
    [[nodiscard]] cLockRef lock() { return cLockRef(*this, false); }
    [[nodiscard]] cLockRef tryLock() { return cLockRef(*this, true); }
    [[nodiscard]] cUnlockRef unlock() { return cUnlockRef(*this); }

    /// Takes the mutex, waiting as long as another thread holds it.
    void doLock();
    /// Releases one hold of the calling thread; a failed assertion when it holds none.
    void doUnlock();

private:
    /// Takes the mutex only when that is possible without waiting; returns whether it did.
    bool doTryLock();

    kstd::tAutoPtr<kpi::cAbstractMutexImpl> mImpl;
};

} // namespace kp

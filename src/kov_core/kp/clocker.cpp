// The recursive locker and its guards: thin forwarding to the platform mutex.
#include "kov_core/kp/clocker.h"

#include "kov_core/pi/cabstractmuteximpl.h"
#include "kov_core/pi/cplatform.h"

namespace kp {

cLocker::cLocker() : mImpl(kpi::cPlatform::createMutexImpl()) {}

cLocker::~cLocker() = default;

void cLocker::doLock() { mImpl->lock(); }

bool cLocker::doTryLock() { return mImpl->tryLock(); }

void cLocker::doUnlock() { mImpl->unlock(); }

cLocker::cLock::cLock(const cLockRef& r) : mLocker(r.mLocker), mLocked(true) {
    if (r.mTryOnly)
        mLocked = mLocker->doTryLock();
    else
        mLocker->doLock();
}

cLocker::cLock::cLock(cLocker* p) : mLocker(p), mLocked(true) {
    if (mLocker)
        mLocker->doLock();
}

cLocker::cLock::~cLock() {
    if (mLocker && mLocked)
        mLocker->doUnlock();
}

cLocker::cUnlock::cUnlock(const cUnlockRef& r) : mLocker(r.mLocker) { mLocker->doUnlock(); }

cLocker::cUnlock::cUnlock(cLocker* p) : mLocker(p) {
    if (mLocker)
        mLocker->doUnlock();
}

cLocker::cUnlock::~cUnlock() {
    if (mLocker)
        mLocker->doLock();
}

} // namespace kp

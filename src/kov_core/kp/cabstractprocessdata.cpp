// Process data: the flags under the first context lock, and restart with its debug trail.
#include "kov_core/kp/cabstractprocessdata.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"

namespace kp {

namespace {

/// Source name and lines under which restart() reports its steps.
constexpr const char* cSource = "kov_core/kp/cabstractprocessdata";
constexpr unsigned int cLineRestart = 73;
constexpr unsigned int cLineUnlock = 75;
constexpr unsigned int cLineRunning = 79;

/// Writes text as one debug message under the debug output's lock.
void debugLine(unsigned int line, const char* text) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const cLocker::cLock lock(&out.mutex());
    out.debugMessage(cSource, line) << text << kpi::cAbstractOut::endl
                                    << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace

cAbstractProcessData::cAbstractProcessData(cLocker* locker) : mLocker(locker) {}

cAbstractProcessData::cAbstractProcessData(const cAbstractProcessData& other) = default;

cAbstractProcessData& cAbstractProcessData::operator=(const cAbstractProcessData& other) = default;

cAbstractProcessData::~cAbstractProcessData() = default;

bool cAbstractProcessData::isRunning() const {
    const cLocker::cLock lock(mFlagLock);
    return mRunning;
}

bool cAbstractProcessData::isFinished() const {
    const cLocker::cLock lock(mFlagLock);
    return mFinished;
}

bool cAbstractProcessData::isCanceled() const {
    const cLocker::cLock lock(mFlagLock);
    return mCanceled;
}

void cAbstractProcessData::setFinished() {
    const cLocker::cLock lock(mFlagLock);
    mFinished = true;
    mRunning = false;
}

void cAbstractProcessData::cancel() {
    const cLocker::cLock lock(mFlagLock);
    mCanceled = true;
}

void cAbstractProcessData::restart() {
    debugLine(cLineRestart, "cAbstractProcessData::restart()");
    const cLocker::cLock lock(mFlagLock);
    debugLine(cLineUnlock, " -- unlock --");
    mFinished = false;
    mCanceled = false;
    mRunning = true;
    debugLine(cLineRunning, "Setting running flag...");
}

void cAbstractProcessData::setContext(cAbstractProcess::Context context, cLocker* flagLock,
                                      cLocker* secondLock) noexcept {
    mContext = context;
    mFlagLock = flagLock;
    mSecondLock = secondLock;
}

} // namespace kp

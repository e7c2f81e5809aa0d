// Works: restarts, the action with its error delegation up the parent chain, the
// asynchronous-I/O data and the destruction that tells the queues.
#include "kov_core/pi/cwork.h"

#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkexceptions.h"
#include "kov_core/pi/cworkpool.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/pi/cwqdebug.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <cstring>

template class krmi::tLocalSignalBase<piVoid, kpi::cWork*>;
template class krmi::tLocalSignal<piVoid, kpi::cWork*>;
template class krmi::tLocalSignalBase<piVoid, const kpi::cWork&>;
template class krmi::tLocalSignal<piVoid, const kpi::cWork&>;
template class krmi::tLocalSignalBase<piVoid, const kstd::cAbstractException&, bool>;
template class krmi::tLocalSignal<piVoid, const kstd::cAbstractException&, bool>;
template class kstd::tParentWatch<kpi::cWork>;

namespace kpi {

namespace {

constexpr const char* cWorkModule = "kov_core/pi/cwork";

/// Writes text and name as one debug message.
void debugLine(unsigned int line, const char* text, const kstd::cAsciiString& name) {
    cDebugStdErr& out = system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cWorkModule, line) << text << name << "\n"
                                        << cAbstractOut::clearDebugMessage();
}

/// Writes text as one debug message.
void debugText(unsigned int line, const kstd::cAsciiString& text) {
    cDebugStdErr& out = system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cWorkModule, line) << text << "\n" << cAbstractOut::clearDebugMessage();
}

/// Works per slab of the pool. One under AddressSanitizer: every work is then a heap block
/// of its own, which the leak checker sees and the quarantine guards once it is released.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t cWorksPerSlab = 1;
#else
constexpr std::uint32_t cWorksPerSlab = 64;
#endif

cWorkPool& workPool() {
    // Never destroyed: works may be freed during static destruction.
    static cWorkPool* const pool = new cWorkPool(sizeof(cWork), cWorksPerSlab);
    return *pool;
}

} // namespace

void* cWork::operator new(std::size_t size) {
    return size == sizeof(cWork) ? workPool().allocate() : ::operator new(size);
}

void cWork::operator delete(void* p, std::size_t size) noexcept {
    if (size == sizeof(cWork))
        workPool().release(p);
    else
        ::operator delete(p);
}

struct cWork::cActionFrame {
    explicit cActionFrame(cWork& w) noexcept : work(&w), outer(w.mpActionFrame) {
        w.mpActionFrame = this;
    }
    ~cActionFrame() {
        if (!gone)
            work->mpActionFrame = outer;
    }
    cActionFrame(const cActionFrame&) = delete;
    cActionFrame& operator=(const cActionFrame&) = delete;

    cWork* work;
    cActionFrame* outer;
    /// Set by the work's destructor.
    bool gone = false;
};

cWork::cWork()
    : mScheduledTime(std::uint64_t{0}), mPlannedTime(std::uint64_t{0}), mParentWatch(this) {
    sigAction.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cWork::~cWork() {
    for (cActionFrame* f = mpActionFrame; f; f = f->outer)
        f->gone = true;
    if (cWorkQueue* const tracking = mpTrackingQueue) {
        tracking->forgetDestroyed(*this);
        try {
            tracking->sltNotifyWorkChanged(nullptr);
        } catch (...) { // a destructor must not throw; the queue only re-plans here
        }
    }
    mParentWatch.detach();
    mpSigActionError.reset();
    mAIOData.reset();
    mStarted = false;
    try {
        sigChanged(this);
    } catch (...) { // a destructor must not throw; the queues only re-plan here
    }
    if (mpSigDestroyed) {
        try {
            (*mpSigDestroyed)(*this);
        } catch (...) { // as above
        }
        mpSigDestroyed.reset();
    }
}

void cWork::action() {
    mStatistic.notifyTrigger();
    cActionFrame frame(*this);
    try {
        sigAction();
    } catch (const kstd::cAbstractException& e) {
        // A work destroyed by its own action has no handlers left to ask.
        if (frame.gone || !handleActionError(e))
            throw;
        return;
    } catch (...) {
        if (frame.gone)
            throw;
        const kstd::cRuntimeException error = cWorkExceptions::workError(name());
        if (!handleActionError(error))
            throw;
        return;
    }
    if (!frame.gone)
        mAmuckCount = 0;
}

void cWork::start() { internRestart(); }

void cWork::start(unsigned int ms, Type type) { internRestart(ms, type != SingleTask); }

void cWork::stop() {
    mStarted = false;
    notifyChanged();
}

void cWork::notifyChanged() {
    if (mpTrackingQueue)
        mpTrackingQueue->sltNotifyWorkChanged(this);
    sigChanged(this);
}

void cWork::internRestart(unsigned int ms, bool periodic) {
    mStatistic.notifyStart();
    mInterval = periodic ? ms : 0;
    restartSteps(ms, periodic ? Periodic : SingleTask);
}

void cWork::internRestart() {
    mStatistic.notifyStart();
    restartSteps(mInterval, mType);
}

void cWork::restartSteps(unsigned int delay, Type type) {
    mScheduledTime = kstd::cTime();
    mPlannedTime = mScheduledTime + static_cast<std::int64_t>(delay) * 1000;
    mStarted = true;
    mType = type;
    mAmuckCount = 0;
    notifyChanged();
}

void cWork::setAIOData(kstd::tAutoPtr<cAbstractAIOData> data) {
    const bool hadData = mAIOData.get() != nullptr;
    mAIOData = data;
    mType = AsynchronousIO;
    if (mAIOData)
        mStarted = true;
    else if (hadData)
        mStarted = false;
    notifyChanged();
}

cAbstractAIOData& cWork::aioData() {
    if (!mAIOData)
        cWorkExceptions::throwNoAIOData();
    return *mAIOData;
}

const cAbstractAIOData& cWork::aioData() const {
    if (!mAIOData)
        cWorkExceptions::throwNoAIOData();
    return *mAIOData;
}

krmi::localSignal1<piVoid, const cWork&>& cWork::sigDestroyed() {
    if (!mpSigDestroyed) {
        mpSigDestroyed = std::make_unique<krmi::localSignal1<piVoid, const cWork&>>();
        mpSigDestroyed->setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    }
    return *mpSigDestroyed;
}

krmi::localSignal2<piVoid, const kstd::cAbstractException&, bool>& cWork::sigActionError() {
    if (!mpSigActionError) {
        mpSigActionError =
            std::make_unique<krmi::localSignal2<piVoid, const kstd::cAbstractException&, bool>>();
        mpSigActionError->setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    }
    return *mpSigActionError;
}

void cWork::setName(const kstd::cAsciiString& name) {
    mShortLength = 0;
    if (mName)
        *mName = name;
    else
        mName.emplace(name);
}

void cWork::setName(kstd::cAsciiString&& name) {
    mShortLength = 0;
    if (!mName)
        mName.emplace();
    mName->swap(name);
}

void cWork::setName(const char* p) {
    const std::size_t length = p ? std::strlen(p) : 0;
    if (length < cShortName) {
        if (length != 0)
            std::memcpy(mShortName, p, length + 1);
        mShortLength = static_cast<std::uint8_t>(length);
        mName.reset();
        return;
    }
    mShortLength = 0;
    if (!mName) {
        mName.emplace(p);
        return;
    }
    kstd::cAsciiString text(p);
    mName->swap(text);
}

const kstd::cAsciiString& cWork::makeName() const {
    mName.emplace(mShortName);
    mShortLength = 0;
    return *mName;
}

const kstd::cAsciiString& cWork::noName() noexcept {
    // Never destroyed: works may be named in messages during static destruction.
    static const kstd::cAsciiString* const empty = new kstd::cAsciiString;
    return *empty;
}

void cWork::enableDebug() { mStatistic.setDebug(true); }

void cWork::connectAction(const krmi::cAbstractSlotCall0<piVoid>& call) {
    // An empty signal holds no copy in the storage, so the storage is free.
    if (sigAction.isConnected())
        sigAction.connect(call, 1);
    else
        sigAction.connectInPlace(call, 1, mActionStorage, sizeof mActionStorage);
}

void cWork::reparent(cWork* parent) {
    mParentWatch.setParent(parent ? &parent->mParentWatch : nullptr);
}

bool cWork::handleActionError(const kstd::cAbstractException& e) {
    if (!mDelegateExceptions)
        return false;
    ++mAmuckCount;
    for (cWork* w = this; w; w = w->parent()) {
        debugLine(__LINE__, "  * Checking handler in ", w->name());
        if (!w->mpSigActionError || !w->mpSigActionError->isConnected())
            continue;
        debugLine(__LINE__, "  * Handler found in ", w->name());
        try {
            (*w->mpSigActionError)(e, w != this);
            return true;
        } catch (...) { // a failing handler must not end the search
            debugText(__LINE__, cWqDebug::dot(nullptr));
            debugText(__LINE__,
                      kstd::cAsciiString("  --------> exception in handler - try next..."));
        }
    }
    return false;
}

} // namespace kpi

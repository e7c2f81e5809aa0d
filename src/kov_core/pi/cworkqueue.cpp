// The work queue: passes over the work list, cycles of passes, the hand-over of the wait
// to the events object, and the bookkeeping of adding, removing and clearing works.
#include "kov_core/pi/cworkqueue.h"

#include "kov_core/pi/cabstractaiodata.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkexceptions.h"
#include "kov_core/pi/pistacktrace.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/ctime.h"

#include <limits>

template class kstd::tSharedObject<kpi::cWork>;

namespace kpi {

namespace {

constexpr const char* cModule = "kov_core/pi/cworkqueue";

using Node = cWorkQueue::tJobList::Node;

/// Whole milliseconds from now to planned, 0 when planned is not later.
unsigned int millisecondsUntil(const kstd::cTime& planned, const kstd::cTime& now) {
    if (!(planned > now))
        return 0;
    const std::uint64_t ms = (planned.get() - now.get()) / 1000u;
    return ms > std::numeric_limits<unsigned int>::max() ? std::numeric_limits<unsigned int>::max()
                                                         : static_cast<unsigned int>(ms);
}

/// The first node of the list (its tail sentinel when empty).
Node* firstNode(cWorkQueue::tJobList& list) { return list.begin().node().node(); }

/// Raises a counter for the lifetime of the guard.
class cCountGuard {
public:
    explicit cCountGuard(std::uint32_t& count) noexcept : mCount(count) { ++mCount; }
    ~cCountGuard() { --mCount; }
    cCountGuard(const cCountGuard&) = delete;
    cCountGuard& operator=(const cCountGuard&) = delete;

private:
    std::uint32_t& mCount;
};

} // namespace

struct cWorkQueue::cCurrentFrame {
    cCurrentFrame(cWorkQueue& q, cWork* work) noexcept
        : queue(q), saved(q.mCurrent), outer(q.mpCurrentFrame) {
        q.mpCurrentFrame = this;
        q.mCurrent = work;
    }
    ~cCurrentFrame() {
        queue.mCurrent = saved;
        queue.mpCurrentFrame = outer;
    }
    cCurrentFrame(const cCurrentFrame&) = delete;
    cCurrentFrame& operator=(const cCurrentFrame&) = delete;

    cWorkQueue& queue;
    /// The current work to restore; forgotten (null) when that work is removed.
    cWork* saved;
    cCurrentFrame* outer;
};

cWorkQueue::cWorkQueue() = default;

cWorkQueue::~cWorkQueue() { clear(); }

void cWorkQueue::setEvents(kstd::tAutoPtr<cAbstractProcessEvents> events) {
    noteChange();
    if (!events)
        clear();
    mEvents = events;
    if (mEvents) {
        mEvents->sigFinished.connect(krmi::cDirectLocalSlotCall0<cWorkQueue, piVoid>(
                                         *this, &cWorkQueue::sltNotifyPEFinished),
                                     1);
    }
}

void cWorkQueue::process() {
    if (!mEvents)
        return;
    if (mEvents->isAsynchronous())
        mEvents->poll();
    else
        processEvents(true);
}

kstd::tSharedObject<cWork> cWorkQueue::createJob() {
    kstd::tSharedObject<cWork> job(new cWork);
    // A new work holds no connection yet: nothing to drop first.
    job->listenInPlace(krmi::cDirectLocalSlotCall1<cWorkQueue, piVoid, cWork*>(
        *this, &cWorkQueue::sltNotifyWorkChanged));
    job->reparent(mCurrent);
    mJobs.insert(mJobs.end(), job);
    sltNotifyWorkChanged(nullptr);
    return job;
}

void cWorkQueue::addJob(kstd::tSharedObject<cWork> work) {
    cWork& w = *work; // a null handle raises the invalid-dereference bug here
    for (Node* n = firstNode(mJobs); n->next(); n = n->next()) {
        if (n->asElementNode()->value().get() == &w)
            return;
    }
    w.reparent(mCurrent);
    mJobs.insert(mJobs.end(), work);
    listenTo(w);
    sltNotifyWorkChanged(nullptr);
}

void cWorkQueue::addJob(cWork& work) {
    bool held = false;
    for (Node* n = firstNode(mJobs); n->next() && !held; n = n->next())
        held = n->asElementNode()->value().get() == &work;
    if (!held) {
        // Drop a connection left from an earlier stay in this queue, so that adding and
        // removing a work again and again does not pile up slot calls.
        work.sigDestroyed().disconnect(*this);
        work.sigDestroyed().connect(krmi::cDirectLocalSlotCall1<cWorkQueue, piVoid, const cWork&>(
                                        *this, &cWorkQueue::sltWorkDestroyed),
                                    1);
        listenTo(work);
        work.setForceKeep(true);
        work.reparent(mCurrent);
        mJobs.insert(mJobs.end(), kstd::tSharedObject<cWork>(work));
    }
    sltNotifyWorkChanged(nullptr);
}

void cWorkQueue::listenTo(cWork& work) {
    work.sigChanged.disconnect(*this);
    work.listenInPlace(krmi::cDirectLocalSlotCall1<cWorkQueue, piVoid, cWork*>(
        *this, &cWorkQueue::sltNotifyWorkChanged));
}

void cWorkQueue::dropEntry(tJobList::Node& node) {
    noteChange();
    node.markEraseLater();
    // Drop through a local copy: the work's destructor may run now and reach this queue.
    kstd::tSharedObject<cWork> dropped;
    dropped.swap(node.asElementNode()->value());
}

void cWorkQueue::removeJob(const cWork& work) {
    noteChange();
    if (mCurrent == &work)
        mCurrent = nullptr;
    for (cCurrentFrame* f = mpCurrentFrame; f; f = f->outer) {
        if (f->saved == &work)
            f->saved = nullptr;
    }
    for (Node* n = firstNode(mJobs); n->next(); n = n->next()) {
        if (n->asElementNode()->value().get() == &work)
            dropEntry(*n);
    }
}

void cWorkQueue::clear() {
    noteChange();
    const cCountGuard clearing(mClearingCount);
    for (Node* n = firstNode(mJobs); n->next(); n = n->next())
        dropEntry(*n);
}

unsigned int cWorkQueue::processEvents(bool run) {
    checkEvents();
    unsigned int wait = 0;
    bool mustWait = updateTimer(run, &wait);
    // An action may have replaced or dropped the events object.
    if (!mEvents)
        return mTimedCount + mIOCount;
    if (mEvents->isAsynchronous())
        mustWait = true;
    if (mustWait)
        mEvents->yield(mLevel, mJobs, wait);
    return mTimedCount + mIOCount;
}

bool cWorkQueue::updateTimer(bool run, unsigned int* wait) {
    mChanged = true;
    const cCountGuard nesting(mLevel);
    bool ran = false;
    unsigned int result = 0;
    do {
        mChanged = false;
        unsigned int runCount = 0;
        result = internProcess(run, runCount);
        if (runCount != 0)
            ran = true;
        run = false;
        // Without an events object (dropped by an action) there is nothing to plan for.
    } while (mChanged && mEvents);
    if (wait)
        *wait = result;
    if (ran && mEvents && !mEvents->isAsynchronous())
        result = 0;
    return (mTimedCount != 0 && result != 0) || mIOCount != 0;
}

unsigned int cWorkQueue::internProcess(bool run, unsigned int& runCount) {
    checkEvents();
    const kstd::cTime now;
    runCount = 0;
    if (mIdle) {
        // Nothing changed since the last pass, which saw only timed works, none due then:
        // the counts stand, and the earliest of them decides whether a walk is needed.
        const unsigned int wait = millisecondsUntil(mEarliest, now);
        if (mTimedCount == 0)
            return 0;
        if (wait != 0)
            return wait;
    }
    const std::uint64_t changesBefore = mChangeCount;
    bool leftEmpty = false;
    bool anyTimed = false;
    kstd::cTime earliest(std::uint64_t{0});
    unsigned int timed = 0;
    unsigned int io = 0;
    unsigned int next = 0;
    bool first = true;
    bool purge = false;
    // The end is read again at every step: works appended by actions are reached too.
    // Nodes are only marked here; nothing but the purge below erases them.
    for (Node* n = firstNode(mJobs); n->next(); n = n->next()) {
        kstd::tSharedObject<cWork>& entry = n->asElementNode()->value();
        cWork* const w = entry.get();
        if (!w) {
            n->markEraseLater();
            purge = true;
            leftEmpty = true;
            continue;
        }
        if (!w->isStarted())
            continue;
        unsigned int wait = millisecondsUntil(w->plannedTime(), now);
        bool isIO = w->type() == cWork::AsynchronousIO;
        bool due = wait == 0;
        if (isIO) {
            const cAbstractAIOData* const data = w->hasAIOData();
            due = data && data->isEvent();
            if (mEvents && !mEvents->supportsAIO()) {
                // From now on the work is polled every interval.
                w->internRestart(w->interval(), true);
                isIO = false;
                due = true;
            }
        }
        if (w->type() == cWork::AsynchronousIO)
            ++io;
        else
            ++timed;
        // Read before the action, which may destroy the work; a pass that runs a work
        // leaves the queue busy anyway.
        if (!isIO && (!anyTimed || w->plannedTime() < earliest)) {
            earliest = w->plannedTime();
            anyTimed = true;
        }
        if (run && due) {
            if (w->type() == cWork::SingleTask) {
                w->markDone();
            } else if (w->type() == cWork::Periodic) {
                w->markDone();
                w->internRestart();
                wait = millisecondsUntil(w->plannedTime(), now);
            }
            if (w->isAmuck()) {
                w->stop();
                cWorkExceptions::throwAmuckWork(w->name());
            }
            // The queue's own reference keeps the work alive while its action runs, even
            // when the action removes it; a work held by reference that is destroyed
            // meanwhile turns this handle null (sltWorkDestroyed).
            const kstd::tSharedObject<cWork> running(entry);
            {
                const cCurrentFrame frame(*this, w);
                w->action();
            }
            ++runCount;
            cWork* const still = running.get();
            if (!still) {
                --(isIO ? io : timed);
                purge = true;
            } else {
                if (cAbstractAIOData* const data = still->hasAIOData())
                    data->setEvent(false);
                if (!still->isStarted() && !still->isKeep()) {
                    if (!n->isMarkedEraseLater())
                        --(still->type() == cWork::AsynchronousIO ? io : timed);
                    n->markEraseLater();
                    purge = true;
                    // Dropped now rather than at the purge, so that the work can be added
                    // again at once, also during a nested pass.
                    kstd::tSharedObject<cWork> dropped;
                    dropped.swap(entry);
                }
            }
        }
        if (!isIO && (first || wait < next)) {
            next = wait;
            first = false;
        }
    }
    mTimedCount = timed;
    mIOCount = io;
    if (mLevel == 1 && purge) {
        mJobs.purge();
        leftEmpty = false;
    }
    mIdle = runCount == 0 && io == 0 && !leftEmpty && !purge && mChangeCount == changesBefore;
    mEarliest = earliest;
    if (timed == 0 && io != 0)
        next = 10000;
    return next;
}

void cWorkQueue::checkEvents() {
    if (mEvents)
        return;
    cDebugStdErr& out = system().debugOut;
    {
        const kp::cLocker::cLock lock(out.mutex().lock());
        out.debugMessage(cModule, __LINE__) << "*** WORKQUEUE HAS BEEN FOUND A BUG ***\n"
                                            << cAbstractOut::clearDebugMessage();
    }
    debugDump();
    {
        const kp::cLocker::cLock lock(out.mutex().lock());
        out.debugMessage(cModule, __LINE__) << piStackTrace(128) << "\n"
                                            << cAbstractOut::clearDebugMessage();
    }
    cWorkExceptions::throwNoProcessEvents();
}

piVoid cWorkQueue::sltNotifyWorkChanged(cWork*) {
    noteChange();
    if (mClearingCount != 0 || !mEvents)
        return {};
    if (mEvents->isAsynchronous() && mLevel == 0) {
        // The foreign loop gets the new wait at once.
        processEvents(false);
        return {};
    }
    mChanged = true;
    if (mLevel <= mLocalLoopCount)
        mEvents->wakeUp();
    return {};
}

piVoid cWorkQueue::sltNotifyPEFinished() {
    if (!mEvents || !mEvents->isAsynchronous())
        return {};
    unsigned int wait = 0;
    try {
        updateTimer(true, &wait);
    } catch (...) {
        // Re-arm the foreign loop before the error passes on.
        if (mEvents)
            mEvents->yield(mLevel, mJobs, 0);
        throw;
    }
    if (mEvents && (mTimedCount != 0 || mIOCount != 0))
        mEvents->yield(mLevel, mJobs, wait);
    return {};
}

piVoid cWorkQueue::sltWorkDestroyed(const cWork& work) {
    noteChange();
    // The work's memory is going away: every handle to it must turn null, also the one a
    // running pass holds.
    for (Node* n = firstNode(mJobs); n->next(); n = n->next()) {
        kstd::tSharedObject<cWork>& entry = n->asElementNode()->value();
        if (entry.get() != &work)
            continue;
        if (!entry.sharedData()->ownsObject)
            entry.invalidateObject();
        dropEntry(*n);
    }
    removeJob(work);
    return {};
}

} // namespace kpi

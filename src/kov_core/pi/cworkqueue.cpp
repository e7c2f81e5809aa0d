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

#include <algorithm>
#include <limits>

template class kstd::tSharedObject<kpi::cWork>;

namespace kpi {

namespace {

constexpr const char* cWorkQueueModule = "kov_core/pi/cworkqueue";

using Node = cWorkQueue::tJobList::Node;

/// States of a tracked work besides a heap slot: outside the heap, or taken by a pass.
constexpr std::uint32_t cOutside = 0xFFFFFFFFu;
constexpr std::uint32_t cTakenDue = 0xFFFFFFFEu;
constexpr std::uint32_t cTakenAside = 0xFFFFFFFDu;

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
        mEvents->sigFinished.connect(krmi::slotCall(*this, &cWorkQueue::sltNotifyPEFinished), 1);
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
    // The queue tracks the new work and so hears of its changes without a connection.
    job->reparent(mCurrent);
    reserveTracking();
    mJobs.insert(mJobs.end(), job);
    track(*job, *mJobs.last().node().node());
    sltNotifyWorkChanged(nullptr);
    return job;
}

void cWorkQueue::addJob(kstd::tSharedObject<cWork> work) {
    cWork& w = *work; // a null handle raises the invalid-dereference bug here
    if (trackedNode(w))
        return;
    // Only an entry this queue does not track can hold w otherwise.
    for (Node* n = firstNode(mJobs); mUntracked != 0 && n->next(); n = n->next()) {
        if (n->asElementNode()->value().get() == &w)
            return;
    }
    w.reparent(mCurrent);
    reserveTracking();
    mJobs.insert(mJobs.end(), work);
    track(w, *mJobs.last().node().node());
    listenTo(w);
    sltNotifyWorkChanged(nullptr);
}

void cWorkQueue::addJob(cWork& work) {
    bool held = trackedNode(work) != nullptr;
    for (Node* n = firstNode(mJobs); mUntracked != 0 && n->next() && !held; n = n->next())
        held = n->asElementNode()->value().get() == &work;
    if (!held) {
        // Drop a connection left from an earlier stay in this queue, so that adding and
        // removing a work again and again does not pile up slot calls.
        work.sigDestroyed().disconnect(*this);
        work.sigDestroyed().connect(krmi::slotCall(*this, &cWorkQueue::sltWorkDestroyed), 1);
        listenTo(work);
        work.setForceKeep(true);
        work.reparent(mCurrent);
        reserveTracking();
        mJobs.insert(mJobs.end(), kstd::tSharedObject<cWork>(work));
        track(work, *mJobs.last().node().node());
    }
    sltNotifyWorkChanged(nullptr);
}

void cWorkQueue::listenTo(cWork& work) {
    work.sigChanged.disconnect(*this);
    // The tracking queue (this one, or this one once the work is appended, when no queue
    // tracks it) is told by the work itself.
    if (work.mpTrackingQueue && work.mpTrackingQueue != this) {
        work.sigChanged.connect(krmi::slotCall(*this, &cWorkQueue::sltNotifyWorkChanged), 1);
    }
}

void cWorkQueue::dropEntry(tJobList::Node& node) {
    noteChange();
    untrack(node);
    doom(node);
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
    if (Node* const n = trackedNode(work))
        dropEntry(*n);
    for (Node* n = firstNode(mJobs); mUntracked != 0 && n->next(); n = n->next()) {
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
    // Works an outer heap pass took out are due again for this pass.
    mPassActive = false;
    settleTaken();
    // Inside a walk the heap is out of order until the walk ends.
    if (mUntracked == 0 && mTrackedIO == 0 && mWalks == 0) {
        // When many works are due, the walk touches little more than those and keeps the
        // list's locality.
        if (!run || countDue(now, mHeap.size() / 8 + 1) * 8 < mHeap.size())
            return heapPass(run, runCount, now);
        return walkPass(run, runCount, now);
    }
    if (mIdle) {
        // Nothing changed since the last pass, which saw only timed works, none due then:
        // the counts stand, and the earliest of them decides whether a walk is needed.
        const unsigned int wait = millisecondsUntil(mEarliest, now);
        if (mTimedCount == 0)
            return 0;
        if (wait != 0)
            return wait;
    }
    return walkPass(run, runCount, now);
}

unsigned int cWorkQueue::heapPass(bool run, unsigned int& runCount, const kstd::cTime& now) {
    mIdle = false;
    unsigned int next = 0;
    bool first = true;
    unsigned int keptDone = 0;
    if (run) {
        // On an error the works taken out go back before it passes on.
        struct cSettle {
            cWorkQueue& queue;
            ~cSettle() {
                queue.mPassActive = false;
                queue.settleTaken();
            }
        } const settle{*this};
        std::uint64_t cursor = 0;
        takeDue(now, cursor);
        mPassNow = now;
        while (!mDue.empty()) {
            std::pop_heap(mDue.begin(), mDue.end(),
                          [](const cTaken& a, const cTaken& b) { return a.order > b.order; });
            const cTaken taken = mDue.back();
            mDue.pop_back();
            Node* const n = taken.node;
            kstd::tSharedObject<cWork>& entry = n->asElementNode()->value();
            cWork* const w = entry.get();
            if (!w || n->isMarkedEraseLater() || trackedNode(*w) != n ||
                w->mListOrder != taken.order || w->mHeapSlot != cTakenDue)
                continue;
            w->mHeapSlot = cOutside;
            cursor = taken.order;
            // Works that turn due meanwhile go straight to the due heap or aside.
            mPassCursor = cursor;
            mPassActive = true;
            unsigned int wait = 0;
            w->markDone();
            if (w->type() == cWork::Periodic) {
                w->internRestart();
                wait = millisecondsUntil(w->plannedTime(), now);
            }
            const kstd::tSharedObject<cWork> running = runEntry(*w, *n);
            // A nested pass of the action ended this pass's state.
            mPassActive = true;
            ++runCount;
            if (cWork* const still = running.get()) {
                if (!still->isStarted() && !still->isKeep())
                    dropEntry(*n);
                else if (!still->isStarted())
                    ++keptDone;
            }
            if (first || wait < next) {
                next = wait;
                first = false;
            }
            takeDue(now, cursor);
        }
    }
    mPassActive = false;
    settleTaken();
    if (!mHeap.empty()) {
        const unsigned int wait = millisecondsUntil(kstd::cTime(mHeap.front().planned), now);
        if (first || wait < next)
            next = wait;
    }
    mTimedCount = static_cast<std::uint32_t>(mHeap.size()) + keptDone;
    mIOCount = 0;
    purgeDoomed(false);
    return next;
}

unsigned int cWorkQueue::walkPass(bool run, unsigned int& runCount, const kstd::cTime& now) {
    // The heap keeps its members meanwhile but is ordered once, when the walk ends.
    struct cWalk {
        cWorkQueue& queue;
        explicit cWalk(cWorkQueue& q) noexcept : queue(q) { ++queue.mWalks; }
        ~cWalk() {
            if (--queue.mWalks == 0)
                queue.reorderHeap();
        }
        cWalk(const cWalk&) = delete;
        cWalk& operator=(const cWalk&) = delete;
    } const walk(*this);
    const std::uint64_t changesBefore = mChangeCount;
    bool leftEmpty = false;
    bool anyTimed = false;
    kstd::cTime earliest(std::uint64_t{0});
    unsigned int timed = 0;
    unsigned int io = 0;
    unsigned int next = 0;
    bool first = true;
    bool purge = false;
    std::uint32_t untracked = 0;
    // The end is read again at every step: works appended by actions are reached too.
    // Nodes are only marked here; nothing but the purge below erases them.
    for (Node* n = firstNode(mJobs); n->next(); n = n->next()) {
        kstd::tSharedObject<cWork>& entry = n->asElementNode()->value();
        cWork* const w = entry.get();
        if (!w) {
            doom(*n);
            purge = true;
            leftEmpty = true;
            continue;
        }
        const bool tracked = trackedNode(*w) == n;
        if (!tracked)
            ++untracked;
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
            if (tracked)
                retrack(*w);
            const kstd::tSharedObject<cWork> running = runEntry(*w, *n);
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
                    purge = true;
                    // Dropped now rather than at the purge, so that the work can be added
                    // again at once, also during a nested pass.
                    dropEntry(*n);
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
    mUntracked = untracked;
    if (mLevel == 1 && purge) {
        purgeDoomed(true);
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
        out.debugMessage(cWorkQueueModule, __LINE__) << "*** WORKQUEUE HAS BEEN FOUND A BUG ***\n"
                                                     << cAbstractOut::clearDebugMessage();
    }
    debugDump();
    {
        const kp::cLocker::cLock lock(out.mutex().lock());
        out.debugMessage(cWorkQueueModule, __LINE__) << piStackTrace(128) << "\n"
                                                     << cAbstractOut::clearDebugMessage();
    }
    cWorkExceptions::throwNoProcessEvents();
}

piVoid cWorkQueue::sltNotifyWorkChanged(cWork* work) {
    noteChange();
    if (work && work->mpTrackingQueue == this)
        retrack(*work);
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
    // A tracked work left this queue at the start of its destructor (forgetDestroyed).
    for (Node* n = firstNode(mJobs); mUntracked != 0 && n->next(); n = n->next()) {
        kstd::tSharedObject<cWork>& entry = n->asElementNode()->value();
        if (entry.get() != &work)
            continue;
        untrack(*n);
        if (!entry.sharedData()->ownsObject)
            entry.invalidateObject();
        dropEntry(*n);
    }
    removeJob(work);
    return {};
}

kstd::tSharedObject<cWork> cWorkQueue::runEntry(cWork& work, Node& node) {
    if (work.isAmuck()) {
        work.stop();
        cWorkExceptions::throwAmuckWork(work.name());
    }
    // The queue's own reference keeps the work alive while its action runs, even when the
    // action removes it; a work held by reference that is destroyed meanwhile turns this
    // handle null (sltWorkDestroyed).
    kstd::tSharedObject<cWork> running(node.asElementNode()->value());
    {
        const cCurrentFrame frame(*this, &work);
        work.action();
    }
    return running;
}

void cWorkQueue::doom(Node& node) {
    if (node.isMarkedEraseLater())
        return;
    node.markEraseLater();
    mDoomed.push_back(&node);
}

void cWorkQueue::purgeDoomed(bool walked) {
    if (mLevel != 1 || mDoomed.empty())
        return;
    if (walked) {
        mJobs.purge();
    } else {
        // Each dropped entry holds no work any more: erasing it runs no destructor of one.
        for (std::size_t i = 0; i < mDoomed.size(); ++i)
            mJobs.erase(mDoomed[i]);
    }
    mDoomed.clear();
}

cWorkQueue::Node* cWorkQueue::trackedNode(const cWork& work) const noexcept {
    return work.mpTrackingQueue == this ? static_cast<Node*>(work.mpTrackedNode) : nullptr;
}

void cWorkQueue::reserveTracking() {
    const std::size_t need = std::size_t{mTracked} + 1;
    if (mHeap.capacity() >= need && mDue.capacity() >= need && mAside.capacity() >= need &&
        mDoomed.capacity() >= need)
        return;
    // Twice: during a walk a work may leave a hole in the heap and come back.
    const std::size_t room = need < 16 ? 32 : 2 * need + need / 2;
    mHeap.reserve(room);
    mFound.reserve(room);
    mFoundWorks.reserve(room);
    mDue.reserve(room);
    mAside.reserve(room);
    mDoomed.reserve(room);
}

void cWorkQueue::track(cWork& work, Node& node) {
    if (work.mpTrackingQueue) {
        ++mUntracked;
        return;
    }
    work.mpTrackingQueue = this;
    work.mpTrackedNode = &node;
    work.mListOrder = mNextOrder++;
    work.mHeapSlot = cOutside;
    work.mCountedIO = false;
    ++mTracked;
    retrack(work);
}

void cWorkQueue::untrack(Node& node) noexcept {
    cWork* const w = node.asElementNode()->value().get();
    if (!w)
        return;
    if (trackedNode(*w) == &node)
        forget(*w);
    else if (mUntracked != 0)
        --mUntracked;
}

void cWorkQueue::forget(cWork& work) noexcept {
    if (work.mHeapSlot < mHeap.size())
        heapRemove(work);
    if (work.mCountedIO)
        --mTrackedIO;
    --mTracked;
    work.mpTrackingQueue = nullptr;
    work.mpTrackedNode = nullptr;
    work.mHeapSlot = cOutside;
    work.mCountedIO = false;
}

void cWorkQueue::forgetDestroyed(cWork& work) noexcept {
    noteChange();
    Node& node = *static_cast<Node*>(work.mpTrackedNode);
    forget(work);
    kstd::tSharedObject<cWork>& entry = node.asElementNode()->value();
    // A running pass's handle turns null with the entry; an owned work's entry is null
    // already (its destruction ended the valid references).
    if (entry.sharedData() && !entry.sharedData()->ownsObject)
        entry.invalidateObject();
    if (!node.isMarkedEraseLater()) {
        node.markEraseLater();
        // Room was reserved when the entry was added.
        mDoomed.push_back(&node);
    }
}

void cWorkQueue::retrack(cWork& work) noexcept {
    const bool io = work.type() == cWork::AsynchronousIO;
    if (io != work.mCountedIO) {
        work.mCountedIO = io;
        io ? ++mTrackedIO : --mTrackedIO;
    }
    const bool timed = work.isStarted() && !io;
    if (mWalks != 0) {
        if (work.mHeapSlot < mHeap.size() && timed)
            mHeap[work.mHeapSlot].planned = work.plannedTime().get();
        else if (work.mHeapSlot < mHeap.size())
            heapRemove(work);
        else if (timed)
            heapPush(work);
        else
            work.mHeapSlot = cOutside;
        return;
    }
    if (work.mHeapSlot < mHeap.size()) {
        if (!timed) {
            heapRemove(work);
            return;
        }
        // The planned time may have moved either way.
        mHeap[work.mHeapSlot].planned = work.plannedTime().get();
        heapSiftUp(work.mHeapSlot);
        heapSiftDown(work.mHeapSlot);
        return;
    }
    // Taken by a pass or outside: a taken entry goes stale once the slot changes.
    if (!timed)
        work.mHeapSlot = cOutside;
    else if (mPassActive && millisecondsUntil(work.plannedTime(), mPassNow) == 0)
        take(work, mPassCursor);
    else
        heapPush(work);
}

bool cWorkQueue::runsBefore(const cHeapEntry& a, const cHeapEntry& b) noexcept {
    return a.planned != b.planned ? a.planned < b.planned : a.order < b.order;
}

void cWorkQueue::heapPush(cWork& work) noexcept {
    const auto slot = static_cast<std::uint32_t>(mHeap.size());
    // Within the reserved room.
    mHeap.push_back(cHeapEntry{work.plannedTime().get(), work.mListOrder, &work});
    work.mHeapSlot = slot;
    if (mWalks == 0)
        heapSiftUp(slot);
}

void cWorkQueue::heapRemove(cWork& work) noexcept {
    const std::uint32_t slot = work.mHeapSlot;
    work.mHeapSlot = cOutside;
    if (mWalks != 0) {
        // A hole until the walk ends: no other work is touched meanwhile.
        mHeap[slot].work = nullptr;
        return;
    }
    const cHeapEntry last = mHeap.back();
    mHeap.pop_back();
    if (last.work == &work)
        return;
    mHeap[slot] = last;
    last.work->mHeapSlot = slot;
    heapSiftUp(slot);
    heapSiftDown(last.work->mHeapSlot);
}

void cWorkQueue::reorderHeap() noexcept {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mHeap.size(); ++i) {
        if (mHeap[i].work)
            mHeap[kept++] = mHeap[i];
    }
    mHeap.resize(kept);
    std::make_heap(mHeap.begin(), mHeap.end(),
                   [](const cHeapEntry& a, const cHeapEntry& b) { return runsBefore(b, a); });
    for (std::size_t i = 0; i < mHeap.size(); ++i)
        mHeap[i].work->mHeapSlot = static_cast<std::uint32_t>(i);
}

std::size_t cWorkQueue::countDue(const kstd::cTime& now, std::size_t enough) {
    mFound.clear();
    if (mHeap.empty() || millisecondsUntil(kstd::cTime(mHeap.front().planned), now) != 0)
        return 0;
    // The due entries form the top of the heap: find them there.
    mFound.push_back(0);
    for (std::size_t i = 0; i < mFound.size() && mFound.size() < enough; ++i) {
        for (std::size_t child = 2 * std::size_t{mFound[i]} + 1;
             child <= 2 * std::size_t{mFound[i]} + 2 && child < mHeap.size(); ++child) {
            if (millisecondsUntil(kstd::cTime(mHeap[child].planned), now) == 0)
                mFound.push_back(static_cast<std::uint32_t>(child));
        }
    }
    return mFound.size();
}

void cWorkQueue::heapSiftUp(std::uint32_t slot) noexcept {
    const cHeapEntry e = mHeap[slot];
    while (slot > 0) {
        const std::uint32_t parent = (slot - 1) / 2;
        if (!runsBefore(e, mHeap[parent]))
            break;
        mHeap[slot] = mHeap[parent];
        mHeap[slot].work->mHeapSlot = slot;
        slot = parent;
    }
    mHeap[slot] = e;
    e.work->mHeapSlot = slot;
}

void cWorkQueue::heapSiftDown(std::uint32_t slot) noexcept {
    const auto n = static_cast<std::uint32_t>(mHeap.size());
    const cHeapEntry e = mHeap[slot];
    for (;;) {
        std::uint32_t child = 2 * slot + 1;
        if (child >= n)
            break;
        if (child + 1 < n && runsBefore(mHeap[child + 1], mHeap[child]))
            ++child;
        if (!runsBefore(mHeap[child], e))
            break;
        mHeap[slot] = mHeap[child];
        mHeap[slot].work->mHeapSlot = slot;
        slot = child;
    }
    mHeap[slot] = e;
    e.work->mHeapSlot = slot;
}

void cWorkQueue::take(cWork& work, std::uint64_t cursor) noexcept {
    const cTaken taken{static_cast<Node*>(work.mpTrackedNode), work.mListOrder};
    if (work.mListOrder > cursor) {
        work.mHeapSlot = cTakenDue;
        mDue.push_back(taken);
        std::push_heap(mDue.begin(), mDue.end(),
                       [](const cTaken& a, const cTaken& b) { return a.order > b.order; });
    } else {
        work.mHeapSlot = cTakenAside;
        mAside.push_back(taken);
    }
}

void cWorkQueue::takeDue(const kstd::cTime& now, std::uint64_t cursor) noexcept {
    const auto due = [&now](const cHeapEntry& e) {
        return millisecondsUntil(kstd::cTime(e.planned), now) == 0;
    };
    if (countDue(now, mHeap.size()) == 0)
        return;
    if (mFound.size() * 8 < mHeap.size()) {
        // Few: take them out one by one (slots move meanwhile, so by work).
        std::vector<cWork*>& works = mFoundWorks;
        works.clear();
        for (const std::uint32_t slot : mFound)
            works.push_back(mHeap[slot].work);
        for (cWork* const w : works) {
            heapRemove(*w);
            take(*w, cursor);
        }
        return;
    }
    // Many: keep the others and build the heap of them anew.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mHeap.size(); ++i) {
        if (due(mHeap[i]))
            take(*mHeap[i].work, cursor);
        else
            mHeap[kept++] = mHeap[i];
    }
    mHeap.resize(kept);
    reorderHeap();
}

void cWorkQueue::settleTaken() noexcept {
    const auto back = [this](const cTaken& taken, std::uint32_t mark) {
        Node* const n = taken.node;
        cWork* const w = n->asElementNode()->value().get();
        if (w && !n->isMarkedEraseLater() && trackedNode(*w) == n &&
            w->mListOrder == taken.order && w->mHeapSlot == mark)
            retrack(*w);
    };
    for (const cTaken& taken : mDue)
        back(taken, cTakenDue);
    for (const cTaken& taken : mAside)
        back(taken, cTakenAside);
    mDue.clear();
    mAside.clear();
}

} // namespace kpi

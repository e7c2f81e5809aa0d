// kpi::cWorkQueue: the scheduler of the single-threaded system. It runs the works that are
// due, computes how long nothing is due, and hands that wait to its events object.
#pragma once

#include "kov_core/pi/cabstractprocessevents.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tsharedobject.h"

#include <cstdint>
#include <vector>

extern template class kstd::tSharedObject<kpi::cWork>;

namespace kpi {

/// A list of works, run in passes. A pass walks the list once (works appended meanwhile
/// included) and runs the started works that are due; a cycle repeats passes until no work
/// changed during the last one, running works only in the first. Owns its events object
/// and one shared reference per work (a non-owning one for works added by reference).
/// Reentrant on its one thread: an action may add, start, stop and remove works and run
/// nested cycles of the same queue (process()); only the outermost pass removes the
/// entries marked for removal. A running work is kept alive by the queue until its action
/// has returned. Besides the list the queue keeps a heap of the started timed works it
/// tracks (those it holds first of all queues) by planned time and list order. While it
/// tracks every entry and none waits for I/O, a pass takes the due works from the heap and
/// runs them in list order, costing O((due works + 1) log n); otherwise a pass walks the
/// list, in linear time, except a pass that follows a pass which ran nothing, when no work
/// or entry changed since and no work is due: that one costs constant time.
class cWorkQueue : public krmi::cConnectable {
public:
    using tJobList = kstd::tList<kstd::tSharedObject<cWork>>;

    /// Empty, without an events object.
    cWorkQueue();
    cWorkQueue(const cWorkQueue&) = delete;
    cWorkQueue& operator=(const cWorkQueue&) = delete;
    /// clear(), then frees the list and the events object.
    ~cWorkQueue() override;

    /// Takes events as the events object (the previous one is freed as its auto pointer
    /// says) and connects sltNotifyPEFinished to its sigFinished. A null events object
    /// clears the queue first.
    void setEvents(kstd::tAutoPtr<cAbstractProcessEvents> events);
    /// The events object, or null.
    [[nodiscard]] cAbstractProcessEvents* hasEvents() const noexcept { return mEvents.get(); }
    /// One step of the caller's loop: nothing without an events object; poll() on an
    /// asynchronous one; otherwise a cycle that runs the due works followed, when works are
    /// started, by the events object's wait until the next one is due. An exception of an
    /// action that no error handler took, or the amuck error, passes to the caller.
    void process();

    /// A new work, not started, owned by the returned handle and the queue, child of the
    /// running work.
    [[nodiscard]] kstd::tSharedObject<cWork> createJob();
    /// Adds work (not started by this), child of the running work; nothing when the list
    /// already holds it. The queue drops it after a run that leaves it neither started nor
    /// isKeep(). A null handle raises cBugException.
    void addJob(kstd::tSharedObject<cWork> work);
    /// Adds work without owning it: it is never dropped after a run and leaves the list by
    /// removeJob, clear or its destruction. Nothing is added when the list holds it.
    void addJob(cWork& work);
    /// Drops every entry of work (an owned work whose last reference this was is destroyed
    /// now); the running work that is removed makes current() null. Linear in the entries.
    void removeJob(const cWork& work);
    /// Drops every entry; the change signals of works destroyed meanwhile are ignored.
    void clear();

    /// The work whose action is running, or null.
    [[nodiscard]] cWork* current() noexcept { return mCurrent; }
    /// The number of cycles in progress.
    [[nodiscard]] unsigned int level() const noexcept { return mLevel; }
    /// The entries, in the order added; an entry can be empty until it is purged.
    [[nodiscard]] const tJobList& jobs() const noexcept { return mJobs; }
    /// Writes the status dump of the queue to the debug output; switches on the debug
    /// record of every work it lists. Defined with the work statistics and dumps.
    void debugDump();

private:
    friend class cLocalEventLoop;
    friend class cWork;
    using Node = tJobList::Node;
    /// A work taken from the heap during a pass: its node and list order, valid while the
    /// work still carries that order and the matching state mark.
    struct cTaken {
        Node* node;
        std::uint64_t order;
    };
    /// A slot of the deadline heap: the work's planned time (microseconds) and list order,
    /// kept beside it so that heap moves compare without reading the works.
    struct cHeapEntry {
        std::uint64_t planned;
        std::uint64_t order;
        cWork* work;
    };
    /// One saved current work on the stack of a running action, so that removing that
    /// work also forgets it where it is restored later.
    struct cCurrentFrame;

    /// The cycle and, when it must wait, the events object's yield; returns the number of
    /// started works the last pass saw.
    unsigned int processEvents(bool run);
    /// Passes until no work changed; returns whether the caller must wait. *wait (when not
    /// null) gets the last pass's wait in milliseconds.
    bool updateTimer(bool run, unsigned int* wait);
    /// One pass; returns the wait until the next timed work in milliseconds and counts the
    /// works run in runCount.
    unsigned int internProcess(bool run, unsigned int& runCount);
    /// The pass over the heap (every entry tracked, no I/O work).
    unsigned int heapPass(bool run, unsigned int& runCount, const kstd::cTime& now);
    /// The pass over the list.
    unsigned int walkPass(bool run, unsigned int& runCount, const kstd::cTime& now);
    /// Marks the entry at node for removal and drops its reference.
    void dropEntry(tJobList::Node& node);
    /// Runs the action of the due work of node; an amuck work is stopped and raises the
    /// amuck error instead. Returns the queue's handle that kept it alive meanwhile (null
    /// when the work was destroyed).
    kstd::tSharedObject<cWork> runEntry(cWork& work, Node& node);
    /// Marks node for removal, once, and notes it for the next purge.
    void doom(Node& node);
    /// Erases the nodes marked for removal (outermost pass only).
    void purgeDoomed(bool walked);

    /// Tracks work, the entry just appended at node, unless another queue tracks it.
    void track(cWork& work, Node& node);
    /// Stops counting the work of node (tracked or not), before its entry is dropped.
    void untrack(Node& node) noexcept;
    /// Takes a tracked work out of the heap and forgets it.
    void forget(cWork& work) noexcept;
    /// From the destructor of a tracked work: forgets it, turns a non-owning entry null and
    /// marks the entry for removal.
    void forgetDestroyed(cWork& work) noexcept;
    /// Puts a tracked work in the heap when it is started and timed, else out of it.
    void retrack(cWork& work) noexcept;
    /// The node of work when this queue tracks it, else null.
    [[nodiscard]] Node* trackedNode(const cWork& work) const noexcept;
    /// Puts the works taken from the heap by an unfinished or outer pass back.
    void settleTaken() noexcept;
    /// Moves the due works from the heap: behind the running entry in list order into the
    /// due heap, the others aside until the pass ends.
    void takeDue(const kstd::cTime& now, std::uint64_t cursor) noexcept;
    /// The number of due works in the heap (their slots in the scratch), counted up to
    /// enough at most.
    std::size_t countDue(const kstd::cTime& now, std::size_t enough);
    /// Orders the heap anew and tells each work its slot.
    void reorderHeap() noexcept;
    /// Puts a due work into the due heap when it lies behind cursor in list order, else
    /// aside.
    void take(cWork& work, std::uint64_t cursor) noexcept;
    /// Heap order: earlier planned time first, then list order.
    static bool runsBefore(const cHeapEntry& a, const cHeapEntry& b) noexcept;
    void heapPush(cWork& work) noexcept;
    void heapRemove(cWork& work) noexcept;
    void heapSiftUp(std::uint32_t slot) noexcept;
    void heapSiftDown(std::uint32_t slot) noexcept;
    /// Room in the heap and the taken lists for every tracked work, so that moves between
    /// them never allocate.
    void reserveTracking();
    /// Notes a change that a pass must see: the next pass walks the list.
    void noteChange() noexcept {
        ++mChangeCount;
        mIdle = false;
    }
    /// Connects sltNotifyWorkChanged to work's sigChanged, once, when another queue tracks
    /// work (else this one does or will); drops a connection left from an earlier stay.
    void listenTo(cWork& work);
    /// Without an events object: the bug banner, the status dump and a stack trace to the
    /// debug output, then cBugException (throwNoProcessEvents).
    void checkEvents();

    piVoid sltNotifyWorkChanged(cWork* work);
    piVoid sltNotifyPEFinished();
    piVoid sltWorkDestroyed(const cWork& work);

    kstd::tAutoPtr<cAbstractProcessEvents> mEvents;
    tJobList mJobs;
    std::uint32_t mLevel = 0;
    bool mChanged = false;
    std::uint32_t mLocalLoopCount = 0;
    std::uint32_t mClearingCount = 0;
    cWork* mCurrent = nullptr;
    std::uint32_t mTimedCount = 0;
    std::uint32_t mIOCount = 0;
    /// The innermost running action's saved current work, or null.
    cCurrentFrame* mpCurrentFrame = nullptr;
    /// Raised by every change of a work, of the list or of the events object.
    std::uint64_t mChangeCount = 0;
    /// The last full pass ran nothing, saw no I/O work and left no entry to purge, and
    /// nothing changed since: until mEarliest is due, a pass would find what it found.
    bool mIdle = false;
    /// The earliest planned time of the started timed works that pass saw.
    kstd::cTime mEarliest{std::uint64_t{0}};

    /// Started timed tracked works, a binary heap by (planned time, list order).
    std::vector<cHeapEntry> mHeap;
    /// Due works taken during a heap pass: a heap by list order (smallest first), and
    /// those before the running entry, which wait for the next pass.
    std::vector<cTaken> mDue;
    std::vector<cTaken> mAside;
    /// Scratch of takeDue: slots of due entries and their works.
    std::vector<std::uint32_t> mFound;
    std::vector<cWork*> mFoundWorks;
    /// While a heap pass runs actions: works turning due go to the due heap or aside
    /// at once (relative to the pass's time and the running entry's list order).
    bool mPassActive = false;
    /// Walks running: the heap holds the right works (and holes, null works, where works
    /// left) but is ordered and closed only after them.
    std::uint32_t mWalks = 0;
    std::uint64_t mPassCursor = 0;
    kstd::cTime mPassNow{std::uint64_t{0}};
    /// Nodes marked for removal since the last purge.
    std::vector<Node*> mDoomed;
    /// The list order given to the next entry.
    std::uint64_t mNextOrder = 1;
    /// Works tracked here; entries whose work another queue tracks (or may: counted high
    /// until a walk counts again); tracked works of the I/O type.
    std::uint32_t mTracked = 0;
    std::uint32_t mUntracked = 0;
    std::uint32_t mTrackedIO = 0;
};

} // namespace kpi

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

extern template class kstd::tSharedObject<kpi::cWork>;

namespace kpi {

/// A list of works, run in passes. A pass walks the list once (works appended meanwhile
/// included) and runs the started works that are due; a cycle repeats passes until no work
/// changed during the last one, running works only in the first. Owns its events object
/// and one shared reference per work (a non-owning one for works added by reference).
/// Reentrant on its one thread: an action may add, start, stop and remove works and run
/// nested cycles of the same queue (process()); only the outermost pass removes the
/// entries marked for removal. A running work is kept alive by the queue until its action
/// has returned. A pass costs time linear in the number of entries, except a pass that
/// follows a pass which ran nothing, when no work or entry changed since and no work is
/// due: that one costs constant time (an idle queue).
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
    /// Marks the entry at node for removal and drops its reference.
    void dropEntry(tJobList::Node& node);
    /// Notes a change that a pass must see: the next pass walks the list.
    void noteChange() noexcept {
        ++mChangeCount;
        mIdle = false;
    }
    /// Connects sltNotifyWorkChanged to work's sigChanged, once.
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
};

} // namespace kpi

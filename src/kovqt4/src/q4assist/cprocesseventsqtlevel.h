// cProcessEventsQtLevel: the wait of one nesting level of the work queue inside Qt's event
// loop: a single-shot timer for the next due work and a socket notifier per watched
// descriptor activity of the started asynchronous-I/O works.
#pragma once

#include "kov_core/pi/cfdaiodata.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tsharedobject.h"

#include <QObject>
#include <cstdint>
#include <memory>
#include <vector>

class QTimer;
class cProcessEventsQt;

namespace kpi {
class cWork;
}

/// Owns its timer and its watches (each watch owns its notifier); borrows its owner, which
/// outlives it. A watch ties one notifier to one (work, descriptor, activity); yield keeps
/// the watches of the works still waiting, with their notifiers, and deletes the others, so
/// a descriptor with several activities keeps all of them watched from pass to pass. From the
/// time-out to the next yield the level reports no activity (a notifier that fires meanwhile,
/// in a nested loop, is disabled until that yield). Cost of yield: linear in the works and
/// watches (watches are found by a hash index). Main thread only.
class cProcessEventsQtLevel : public QObject {
    Q_OBJECT

public:
    using tJobList = kstd::tList<kstd::tSharedObject<kpi::cWork>>;
    /// One watch as the tests and dumps see it.
    struct cWatchInfo {
        kpi::cWork* work;
        int fd;
        std::uint32_t activity;
        bool enabled;
    };

    /// Timer stopped, no watches, no wake-up pending; no Qt parent.
    explicit cProcessEventsQtLevel(cProcessEventsQt& owner);
    cProcessEventsQtLevel(const cProcessEventsQtLevel&) = delete;
    cProcessEventsQtLevel& operator=(const cProcessEventsQtLevel&) = delete;
    /// Deletes the watches (and their notifiers), then the timer.
    ~cProcessEventsQtLevel() override;

    /// Restarts the timer single-shot with ms (the wake-up flag stays as it is), reports
    /// activity from now on and watches exactly the descriptor activities of the started
    /// asynchronous-I/O works of works whose data has descriptors: kept watches get their
    /// notifier enabled again, new ones a new notifier, the rest are deleted.
    virtual void yield(tJobList& works, unsigned int ms);
    /// Makes the timer fire as soon as Qt runs again: restarts it with 0 ms unless a wake-up
    /// is already pending.
    virtual void wakeUp();
    /// Sets the event flag of the work of every watch of fd and activity whose work still
    /// exists; true when at least one was marked.
    bool processFDActivity(int fd, kpi::cFDAIOData::Type activity);

    [[nodiscard]] bool isWakeUpPending() const noexcept { return mWakeUpPending; }
    [[nodiscard]] const QTimer& timer() const noexcept { return *mpTimer; }
    /// How often the timer was (re)started.
    [[nodiscard]] std::uint64_t timerStarts() const noexcept { return mTimerStarts; }
    /// The watches in list order.
    [[nodiscard]] std::vector<cWatchInfo> watches() const;

public Q_SLOTS:
    /// Clears the wake-up flag, stops reporting activity until the next yield and emits the
    /// owner's sigFinished. An exception of the pass goes to the application's exception
    /// handler.
    void sltTimeout();
    /// processFDActivity with fd and Read, Write or Exception, then wakeUp on a hit; nothing
    /// between a time-out and the next yield. Exceptions go to the application's exception
    /// handler.
    void sltFdReadActivity(int fd);
    void sltFdWriteActivity(int fd);
    void sltFdExActivity(int fd);

private:
    class cWatchWorkPair;
    class cIndex;

    /// Keeps or creates the watch of (work, fd, activity) for this yield.
    void watch(const kstd::tSharedObject<kpi::cWork>& work, int fd, std::uint32_t activity);
    void fdActivity(int fd, kpi::cFDAIOData::Type activity, const char* where);
    void restartTimer(unsigned int ms);

    cProcessEventsQt& mOwner;
    bool mWakeUpPending = false;
    /// Descriptor activity is reported: from a yield to the next time-out.
    bool mReporting = false;
    kstd::tList<cWatchWorkPair*> mWatches;
    QTimer* mpTimer;
    /// The watches by (work, descriptor, activity).
    std::unique_ptr<cIndex> mpIndex;
    /// Counts the yields; a watch kept by a yield carries its number.
    std::uint64_t mGeneration = 0;
    std::uint64_t mTimerStarts = 0;
};

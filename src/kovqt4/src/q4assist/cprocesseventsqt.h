// cProcessEventsQt: the events object that runs the framework's main work queue inside Qt's
// event loop. It never blocks: the queue's wait becomes a single-shot QTimer and socket
// notifiers, one set per nesting level of the queue (cProcessEventsQtLevel).
#pragma once

#include "kov_core/pi/cabstractprocessevents.h"
#include "kov_core/std/tptrvector.h"

class cProcessEventsQtLevel;

/// Asynchronous, with asynchronous-I/O support. Owns one level object per nesting level of
/// the work queue (index = level): yield creates the missing ones and deletes those deeper
/// than the level it is given. The levels below the current one keep their timers and
/// notifiers, and any of them may still end a wait. Needs a QCoreApplication; main thread.
class cProcessEventsQt : public kpi::cAbstractProcessEvents {
public:
    /// No level objects.
    cProcessEventsQt();
    /// Deletes every level object with its timer and notifiers.
    ~cProcessEventsQt() override;

    /// True: asynchronous-I/O works are driven by descriptor activity.
    [[nodiscard]] bool supportsAIO() const override;
    /// True: the queue runs its passes when sigFinished comes from Qt's loop.
    [[nodiscard]] bool isAsynchronous() const override;
    /// Makes exactly level + 1 level objects exist, then the wait of the last one: its timer
    /// armed with ms and its notifiers brought in line with the started I/O works of works.
    void yield(unsigned int level, kstd::tList<kstd::tSharedObject<kpi::cWork>>& works,
               unsigned int ms) override;
    /// Ends the wait of the deepest level soon (its wakeUp); nothing without a level.
    void wakeUp() override;
    /// Lets Qt process its pending events once (QCoreApplication::processEvents).
    void poll() override;

    /// The number of level objects.
    [[nodiscard]] unsigned int levelCount() const noexcept { return mLevels.size(); }
    /// Level object i; i >= levelCount() raises kstd::cOutOfRangeException.
    [[nodiscard]] cProcessEventsQtLevel& level(unsigned int i) { return *mLevels.at(i); }

private:
    kstd::tPtrVector<cProcessEventsQtLevel> mLevels;
};

// kpi::cWork: the unit of everything that runs in the system. A work records when it is due
// and runs its action when its queue tells it; errors of the action go up the chain of the
// works that created it.
#pragma once

#include "kov_core/pi/cabstractaiodata.h"
#include "kov_core/pi/cworkstat.h"
#include "kov_core/pi/tparentwatch.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/ctime.h"
#include "kov_core/std/tautoptr.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace kstd {
class cAbstractException;
}

namespace kpi {

class cWork;
class cWorkQueue;

} // namespace kpi

namespace krmi {
extern template class tLocalSignalBase<piVoid, kpi::cWork*>;
extern template class tLocalSignal<piVoid, kpi::cWork*>;
extern template class tLocalSignalBase<piVoid, const kpi::cWork&>;
extern template class tLocalSignal<piVoid, const kpi::cWork&>;
extern template class tLocalSignalBase<piVoid, const kstd::cAbstractException&, bool>;
extern template class tLocalSignal<piVoid, const kstd::cAbstractException&, bool>;
} // namespace krmi

extern template class kstd::tParentWatch<kpi::cWork>;

namespace kpi {

/// A plan (type, interval, planned time, started flag) and an action. The action emits
/// sigAction, unless a subclass overrides action(). Lives on the heap, owned by a
/// kstd::tSharedObject that its queue and its creator share, or embedded in an owner that
/// adds it to a queue by reference. Owns its asynchronous-I/O data, its destroyed and
/// action-error signals and its statistics. Not copyable. Invariants: never its own
/// ancestor; isKeep() for every periodic and asynchronous-I/O work.
/// Single-threaded: all of it runs on the thread of its queue.
class cWork {
public:
    /// How the queue treats a started work.
    enum Type : std::int32_t {
        SingleTask = 0,    ///< runs once when due
        Periodic = 1,      ///< runs every interval
        AsynchronousIO = 2 ///< runs when its asynchronous-I/O data reports an event
    };

    /// Not started, single task, interval 0, times 0, no name, no parent; exceptions of the
    /// action are delegated.
    cWork();
    cWork(const cWork&) = delete;
    cWork& operator=(const cWork&) = delete;
    /// Leaves the parent tree (children go to the parent), frees the action-error signal
    /// and the I/O data, then emits sigChanged and sigDestroyed, dropping their exceptions.
    virtual ~cWork();
    /// Memory of exactly a cWork comes from and returns to the process's pool of work
    /// blocks (cWorkPool), so that works created and dropped in bursts cost no heap call
    /// each; subclasses of another size use the global heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    /// Runs the work once: counts the trigger, emits sigAction; a successful run clears
    /// the amuck count. An exception of the action is offered to the error handlers up the
    /// parent chain (handled: return normally; else rethrown unchanged). An exception that
    /// is no kstd::cAbstractException is offered as "Error performing work <name>!".
    virtual void action();

    /// Restarts with the stored type and interval: due one interval from now.
    void start();
    /// Restarts as Periodic with interval ms when type is not SingleTask (AsynchronousIO
    /// too: only setAIOData makes an I/O work), else as SingleTask with interval 0; due ms
    /// milliseconds from now either way.
    void start(unsigned int ms, Type type);
    /// Clears the started flag and emits sigChanged; the work stays in its queues.
    void stop();
    [[nodiscard]] bool isStarted() const noexcept { return mStarted; }
    [[nodiscard]] Type type() const noexcept { return mType; }
    /// The period in milliseconds; 0 for a single task.
    [[nodiscard]] unsigned int interval() const noexcept { return mInterval; }
    /// The time of the last (re)start.
    [[nodiscard]] const kstd::cTime& scheduledTime() const noexcept { return mScheduledTime; }
    /// The time at which the work is due.
    [[nodiscard]] const kstd::cTime& plannedTime() const noexcept { return mPlannedTime; }

    void setName(const kstd::cAsciiString& name);
    /// Takes the text of a temporary name without copying it.
    void setName(kstd::cAsciiString&& name);
    /// Copies the text up to p's 0 byte; null gives an empty name. A short text stays in
    /// the work until name() is asked for (no allocation).
    void setName(const char* p);
    /// The name shown in messages and dumps; empty by default. Valid until the next
    /// setName or the destruction; the first call after setName of a short text makes the
    /// string (may throw std::bad_alloc).
    [[nodiscard]] const kstd::cAsciiString& name() const {
        if (mName)
            return *mName;
        return mShortLength == 0 ? noName() : makeName();
    }

    /// True when a queue keeps the work after it ran without a restart: the queue does not
    /// own it, or it is periodic or waits for I/O.
    [[nodiscard]] bool isKeep() const noexcept {
        return mForceKeep || mType == Periodic || mType == AsynchronousIO;
    }
    /// True after three consecutive delegated failures without a restart or a good run.
    [[nodiscard]] bool isAmuck() const noexcept { return mAmuckCount > 2; }

    /// Whether exceptions of the action are offered to error handlers (default true).
    void setDelegateExceptions(bool on) noexcept { mDelegateExceptions = on; }
    [[nodiscard]] bool isDelegateExceptions() const noexcept { return mDelegateExceptions; }
    /// The same as setDelegateExceptions.
    void setInheritErrorHandler(bool on) noexcept { mDelegateExceptions = on; }

    /// Takes data (null allowed) in place of the held data and makes the work an
    /// AsynchronousIO work: started with data, no longer started when data was held and
    /// null replaces it, else the started flag stays. Emits sigChanged.
    void setAIOData(kstd::tAutoPtr<cAbstractAIOData> data);
    /// The asynchronous-I/O data, or null.
    [[nodiscard]] cAbstractAIOData* hasAIOData() noexcept { return mAIOData.get(); }
    [[nodiscard]] const cAbstractAIOData* hasAIOData() const noexcept { return mAIOData.get(); }
    /// The asynchronous-I/O data; without any, cBugException (throwNoAIOData).
    [[nodiscard]] cAbstractAIOData& aioData();
    [[nodiscard]] const cAbstractAIOData& aioData() const;

    /// Emitted with this work from the destructor; created on first use, the same object
    /// on every call. Emitting it without a slot call is no error.
    krmi::localSignal1<piVoid, const cWork&>& sigDestroyed();
    /// Emitted with (exception, from a descendant) when this work takes an error of its
    /// own action (flag false) or of a descendant's (flag true); created on first use, the
    /// same object on every call.
    krmi::localSignal2<piVoid, const kstd::cAbstractException&, bool>& sigActionError();

    /// Start and trigger counts and the optional debug record.
    [[nodiscard]] const cWorkStat& statistic() const noexcept { return mStatistic; }
    /// Switches on the statistics' debug record.
    void enableDebug();

    /// The work that was running when this one was created or added to a queue, or null.
    [[nodiscard]] cWork* parent() noexcept { return mParentWatch.parent(); }
    [[nodiscard]] const cWork* parent() const noexcept { return mParentWatch.parent(); }

    /// Emits sigAction directly: no statistics, no error handling, no amuck bookkeeping.
    void operator()() { sigAction(); }

    /// Connects a copy of call to sigAction, appended. While it is the only slot call
    /// there, the copy lives inside the work when it fits (no allocation).
    void connectAction(const krmi::cAbstractSlotCall0<piVoid>& call);

private:
    /// Holds the copy of the only slot call of sigAction when it fits (connectAction): room
    /// for a direct local slot call. Declared before the signal, which destroys the copy:
    /// the storage outlives it.
    alignas(std::max_align_t) unsigned char mActionStorage[72];

public:
    /// The action: slot calls connected here run when the work is due (connect appended,
    /// mode 1). Emitting it without a slot call is no error.
    krmi::localSignal0<piVoid> sigAction;
    /// Emitted with this work whenever its plan changes (every restart, stop, setAIOData)
    /// and from the destructor. Every queue that holds the work listens here, except the
    /// queue that tracks it (mpTrackingQueue): that one is told directly, just before the
    /// emission (by the destructor, first of all). Emitting it without a slot call is no
    /// error.
    krmi::localSignal1<piVoid, cWork*> sigChanged;

private:
    friend class cWorkQueue;
    /// One running action() of this work, on the stack; tells the action that the work
    /// was destroyed by its own slots, so it touches nothing of it afterwards.
    struct cActionFrame;

    /// The restart of start(ms, type): interval ms when periodic, else 0; due ms from now.
    void internRestart(unsigned int ms, bool periodic);
    /// The restart of start(): due one stored interval from now.
    void internRestart();
    /// The common steps of both restarts, with the new type (the stored one for start()).
    void restartSteps(unsigned int delay, Type type);
    /// Tells the tracking queue, then emits sigChanged.
    void notifyChanged();
    /// Clears the started flag without emitting sigChanged.
    void markDone() noexcept { mStarted = false; }
    void setForceKeep(bool on) noexcept { mForceKeep = on; }
    /// The empty name of every work that has none (never destroyed).
    static const kstd::cAsciiString& noName() noexcept;
    /// Makes mName from the short name.
    const kstd::cAsciiString& makeName() const;
    /// Makes parent (null: none) the parent; ignored for this work and its descendants.
    void reparent(cWork* parent);
    /// Offers e to the error handlers of this work and its ancestors; returns whether one
    /// took it. Counts the failure towards amuck when delegation is on.
    bool handleActionError(const kstd::cAbstractException& e);

    std::unique_ptr<krmi::localSignal1<piVoid, const cWork&>> mpSigDestroyed;
    kstd::cTime mScheduledTime;
    kstd::cTime mPlannedTime;
    Type mType = SingleTask;
    std::uint32_t mInterval = 0;
    bool mStarted = false;
    bool mForceKeep = false;
    kstd::tAutoPtr<cAbstractAIOData> mAIOData;
    std::unique_ptr<krmi::localSignal2<piVoid, const kstd::cAbstractException&, bool>>
        mpSigActionError;
    /// The name, absent while the work has none or only a short one: an unnamed work and
    /// one named by a short text hold no text pool.
    mutable std::optional<kstd::cAsciiString> mName;
    /// A short name (terminated) not yet made into mName; mShortLength 0: none.
    static constexpr std::size_t cShortName = 24;
    char mShortName[cShortName];
    mutable std::uint8_t mShortLength = 0;
    cWorkStat mStatistic;
    std::uint32_t mAmuckCount = 0;
    kstd::tParentWatch<cWork> mParentWatch;
    bool mDelegateExceptions = true;
    /// The innermost running action() of this work, or null.
    cActionFrame* mpActionFrame = nullptr;

    /// The queue that tracks this work's deadline (the first queue holding it, null when
    /// none does) and what that queue keeps about it: its list node, its place in the list
    /// order, its slot in the deadline heap (or a cWorkQueue state mark) and whether it is
    /// counted as an I/O work there.
    cWorkQueue* mpTrackingQueue = nullptr;
    void* mpTrackedNode = nullptr;
    std::uint64_t mListOrder = 0;
    std::uint32_t mHeapSlot = 0;
    bool mCountedIO = false;
};

} // namespace kpi

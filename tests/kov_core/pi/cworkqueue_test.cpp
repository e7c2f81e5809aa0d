// The work queue driven by hand through a recording events object: what runs in a pass,
// the waits handed to the events object, dropping and keeping works, amuck works, error
// delegation up the parents, reentrant actions and nested cycles.
#include "../exceptiontext.h"
#include "kov_core/pi/cfdaiodata.h"
#include "kov_core/pi/clocaleventloop.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "worktesthelpers.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

[[noreturn]] void throwRuntime(const char* text) {
    kucs::cLIMessage message;
    message << text;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

unsigned int entries(const kpi::cWorkQueue& queue) {
    unsigned int n = 0;
    for (auto it = queue.jobs().begin(); !(it == queue.jobs().end()); ++it)
        ++n;
    return n;
}

/// A private queue with a recording events object.
class cWorkQueueTest : public ::testing::Test {
protected:
    void install(bool aio = true, bool asynchronous = false) {
        events = new kovtest::cRecordingEvents(aio, asynchronous);
        queue.setEvents(kstd::tAutoPtr<kpi::cAbstractProcessEvents>(events));
    }
    void SetUp() override { install(); }

    /// A new work of the queue whose action is target's slot, started with ms and type.
    kstd::tSharedObject<kpi::cWork> job(kovtest::cWorkTarget& target, unsigned int ms,
                                        kpi::cWork::Type type, bool errors = false) {
        kstd::tSharedObject<kpi::cWork> work = queue.createJob();
        target.handle(*work, errors);
        work->start(ms, type);
        return work;
    }

    kpi::cWorkQueue queue;
    kovtest::cRecordingEvents* events = nullptr;
};

} // namespace

TEST_F(cWorkQueueTest, EmptyQueueDoesNotWait) {
    queue.process();
    EXPECT_TRUE(events->waits.empty());
    EXPECT_EQ(queue.level(), 0u);
}

TEST_F(cWorkQueueTest, SingleTaskDueNowRunsOnceAndIsDropped) {
    kovtest::cWorkTarget target;
    kstd::tSharedObject<kpi::cWork> work = job(target, 0, kpi::cWork::SingleTask);
    EXPECT_EQ(entries(queue), 1u);
    queue.process();
    EXPECT_EQ(target.calls, 1);
    EXPECT_FALSE(work->isStarted());
    EXPECT_EQ(entries(queue), 0u) << "purged by the outermost pass";
    EXPECT_TRUE(events->waits.empty()) << "nothing left to wait for";
    queue.process();
    EXPECT_EQ(target.calls, 1);
}

TEST_F(cWorkQueueTest, TimedWorkNotDueMakesTheEventsObjectWait) {
    kovtest::cWorkTarget target;
    kstd::tSharedObject<kpi::cWork> later = job(target, 5000, kpi::cWork::SingleTask);
    queue.process();
    EXPECT_EQ(target.calls, 0);
    ASSERT_EQ(events->waits.size(), 1u);
    EXPECT_LE(events->waits[0], 5000u);
    EXPECT_GT(events->waits[0], 4000u);
    EXPECT_EQ(events->levels[0], 0u);
}

TEST_F(cWorkQueueTest, PeriodicWorkIsPlannedFromItsRestartBeforeItsAction) {
    // An I/O work under an events object without I/O support turns periodic with its own
    // interval and is due in that pass: a way to make a 500 ms work due without waiting.
    install(false);
    kovtest::cWorkTarget target;
    kstd::tSharedObject<kpi::cWork> work = job(target, 500, kpi::cWork::Periodic);
    const kstd::cTime firstPlan = work->plannedTime();
    work->setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>(new kpi::cFDAIOData));
    kstd::cTime scheduledInAction(std::uint64_t{0});
    kstd::cTime plannedInAction(std::uint64_t{0});
    target.action = [&] {
        scheduledInAction = work->scheduledTime();
        plannedInAction = work->plannedTime();
    };
    const kstd::cTime before;
    queue.process();
    ASSERT_EQ(target.calls, 1);
    EXPECT_EQ(work->type(), kpi::cWork::Periodic);
    EXPECT_TRUE(work->isStarted());
    EXPECT_FALSE(scheduledInAction < before) << "restarted in the pass, before the action";
    EXPECT_EQ(plannedInAction.get(), scheduledInAction.get() + 500000u);
    EXPECT_TRUE(plannedInAction < firstPlan + kstd::cTime(std::uint64_t{500000}))
        << "not counted from the previous planned time";
    EXPECT_TRUE(events->waits.empty()) << "a synchronous object does not wait after runs";
    EXPECT_EQ(entries(queue), 1u) << "a periodic work is kept";
    queue.process();
    EXPECT_EQ(target.calls, 1);
    ASSERT_EQ(events->waits.size(), 1u);
    EXPECT_LE(events->waits[0], 500u);
    EXPECT_GT(events->waits[0], 400u);
}

TEST_F(cWorkQueueTest, PeriodicWorkWithIntervalZeroRunsInEveryPass) {
    kovtest::cWorkTarget target;
    kstd::tSharedObject<kpi::cWork> work = job(target, 0, kpi::cWork::Periodic);
    for (int i = 0; i < 3; ++i)
        queue.process();
    EXPECT_EQ(target.calls, 3);
    EXPECT_TRUE(events->waits.empty()) << "a synchronous object does not wait after runs";
}

TEST_F(cWorkQueueTest, WaitingIOWorksMakeATenSecondWait) {
    kovtest::cWorkTarget target;
    kstd::tSharedObject<kpi::cWork> work = queue.createJob();
    target.handle(*work);
    auto* data = new kpi::cFDAIOData;
    work->setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>(data));
    queue.process();
    EXPECT_EQ(target.calls, 0);
    ASSERT_EQ(events->waits.size(), 1u);
    EXPECT_EQ(events->waits[0], 10000u);

    data->setEvent(true);
    queue.process();
    EXPECT_EQ(target.calls, 1);
    EXPECT_FALSE(data->isEvent()) << "cleared after the action";
    EXPECT_EQ(work->type(), kpi::cWork::AsynchronousIO);
}

TEST_F(cWorkQueueTest, AmuckWorkIsStoppedAtItsNextDueRun) {
    struct cCase {
        const char* what;
        bool handler;
    };
    const cCase cases[] = {{"failures taken by a handler", true},
                           {"failures leaving the queue", false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        kovtest::cWorkTarget target;
        kstd::tSharedObject<kpi::cWork> work = queue.createJob();
        work->setName("flaky reader");
        target.handle(*work, c.handler);
        target.action = [] { throwRuntime("no data"); };
        auto* data = new kpi::cFDAIOData;
        work->setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>(data));
        for (int i = 0; i < 3; ++i) {
            data->setEvent(true);
            if (c.handler)
                EXPECT_NO_THROW(queue.process());
            else
                EXPECT_THROW(queue.process(), kstd::cRuntimeException);
            EXPECT_EQ(queue.level(), 0u);
            EXPECT_EQ(queue.current(), nullptr);
        }
        EXPECT_EQ(target.calls, 3);
        data->setEvent(true);
        try {
            queue.process();
            ADD_FAILURE() << "no amuck error";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), "Stopping amuck work \"flaky reader\"!");
        }
        EXPECT_EQ(target.calls, 3) << "the amuck work does not run again";
        EXPECT_FALSE(work->isStarted());
        queue.removeJob(*work);
    }
}

TEST_F(cWorkQueueTest, UnhandledErrorReachesTheGrandparentsHandler) {
    kovtest::cWorkTarget grandTarget;
    kovtest::cWorkTarget parentTarget;
    kovtest::cWorkTarget childTarget;
    kstd::tSharedObject<kpi::cWork> grand = job(grandTarget, 0, kpi::cWork::SingleTask, true);
    kstd::tSharedObject<kpi::cWork> parent;
    kstd::tSharedObject<kpi::cWork> child;
    grandTarget.action = [&] { parent = job(parentTarget, 0, kpi::cWork::SingleTask); };
    parentTarget.action = [&] { child = job(childTarget, 0, kpi::cWork::SingleTask); };
    childTarget.action = [] { throwRuntime("$KTR$child broke"); };
    EXPECT_NO_THROW(kovtest::processUntil(queue, [&] { return childTarget.calls != 0; }));
    EXPECT_EQ(childTarget.calls, 1);
    ASSERT_EQ(grandTarget.errors.size(), 1u);
    EXPECT_EQ(grandTarget.errors[0].text, "child broke");
    EXPECT_TRUE(grandTarget.errors[0].fromDescendant);
    EXPECT_EQ(child->parent(), parent.get());
}

TEST_F(cWorkQueueTest, FailingHandlerPassesTheErrorFurtherUp) {
    kovtest::cWorkTarget parentTarget;
    kovtest::cWorkTarget childTarget;
    kstd::tSharedObject<kpi::cWork> parent = job(parentTarget, 0, kpi::cWork::SingleTask, true);
    kstd::tSharedObject<kpi::cWork> child;
    parentTarget.action = [&] { child = job(childTarget, 0, kpi::cWork::SingleTask, true); };
    childTarget.action = [] { throwRuntime("first"); };
    childTarget.errorAction = [] { throwRuntime("handler broke"); };
    EXPECT_NO_THROW(kovtest::processUntil(queue, [&] { return childTarget.calls != 0; }));
    EXPECT_EQ(childTarget.errors.size(), 1u);
    ASSERT_EQ(parentTarget.errors.size(), 1u);
    EXPECT_EQ(parentTarget.errors[0].text, "first");
}

TEST_F(cWorkQueueTest, UnhandledErrorLeavesTheCycleAndKeepsTheQueueUsable) {
    kovtest::cWorkTarget target;
    kstd::tSharedObject<kpi::cWork> failing = job(target, 0, kpi::cWork::SingleTask);
    target.action = [] { throwRuntime("boom"); };
    EXPECT_THROW(queue.process(), kstd::cRuntimeException);
    EXPECT_EQ(queue.level(), 0u);
    EXPECT_EQ(queue.current(), nullptr);
    EXPECT_EQ(entries(queue), 1u) << "the failed single task stays as a skipped entry";

    kovtest::cWorkTarget next;
    kstd::tSharedObject<kpi::cWork> good = job(next, 0, kpi::cWork::SingleTask);
    queue.process();
    EXPECT_EQ(next.calls, 1);
    EXPECT_EQ(target.calls, 1);
}

TEST_F(cWorkQueueTest, QueueKeepsRunningWorkAliveWhenTheActionRemovesIt) {
    kovtest::cWorkTarget target;
    kpi::cWork* raw = nullptr;
    {
        kstd::tSharedObject<kpi::cWork> work = job(target, 0, kpi::cWork::SingleTask);
        raw = work.get();
    } // the queue holds the only reference now
    kpi::cWork* currentAfterRemove = raw;
    target.action = [&] {
        queue.removeJob(*raw);
        currentAfterRemove = queue.current();
        raw->setName("still alive"); // sanitizers catch a freed work here
    };
    queue.process();
    EXPECT_EQ(target.calls, 1);
    EXPECT_EQ(currentAfterRemove, nullptr);
    EXPECT_EQ(entries(queue), 0u);
}

TEST_F(cWorkQueueTest, WorkAddedByReferenceStaysAfterItsRun) {
    kovtest::cWorkTarget target;
    kpi::cWork work;
    target.handle(work);
    queue.addJob(work);
    queue.addJob(work);
    EXPECT_EQ(entries(queue), 1u);
    work.start(0, kpi::cWork::SingleTask);
    queue.process();
    EXPECT_EQ(target.calls, 1);
    EXPECT_EQ(entries(queue), 1u);
    EXPECT_FALSE(work.isStarted());
    work.start();
    queue.process();
    EXPECT_EQ(target.calls, 2);
}

TEST_F(cWorkQueueTest, WorkAddedByReferenceLeavesWhenDestroyedEvenInItsOwnAction) {
    kovtest::cWorkTarget target;
    auto work = std::make_unique<kpi::cWork>();
    target.handle(*work);
    queue.addJob(*work);
    work->start(0, kpi::cWork::Periodic);
    target.action = [&] { work.reset(); };
    queue.process();
    EXPECT_EQ(target.calls, 1);
    EXPECT_EQ(entries(queue), 0u);

    auto other = std::make_unique<kpi::cWork>();
    queue.addJob(*other);
    other.reset();
    queue.process();
    EXPECT_EQ(entries(queue), 0u);
}

TEST_F(cWorkQueueTest, SharedWorkIsAddedOnceAndBecomesChildOfTheRunningWork) {
    kovtest::cWorkTarget target;
    kstd::tSharedObject<kpi::cWork> shared(new kpi::cWork);
    queue.addJob(shared);
    queue.addJob(shared);
    EXPECT_EQ(entries(queue), 1u);
    EXPECT_EQ(shared->parent(), nullptr);

    kstd::tSharedObject<kpi::cWork> runner = job(target, 0, kpi::cWork::SingleTask);
    kstd::tSharedObject<kpi::cWork> added(new kpi::cWork);
    kovtest::cWorkTarget addedTarget;
    addedTarget.handle(*added);
    added->start(0, kpi::cWork::SingleTask); // planned before the pass begins
    target.action = [&] { queue.addJob(added); };
    queue.process();
    EXPECT_EQ(added->parent(), runner.get());
    EXPECT_EQ(addedTarget.calls, 1) << "works appended during the pass run in it";
    EXPECT_THROW(queue.addJob(kstd::tSharedObject<kpi::cWork>()), kstd::cBugException);
}

TEST_F(cWorkQueueTest, NestedCyclesRunFromInsideAnAction) {
    kovtest::cWorkTarget outerTarget;
    kovtest::cWorkTarget innerTarget;
    kstd::tSharedObject<kpi::cWork> outer = job(outerTarget, 0, kpi::cWork::SingleTask);
    kstd::tSharedObject<kpi::cWork> inner;
    unsigned int levelInside = 0;
    unsigned int entriesInside = 0;
    kpi::cWork* currentInside = nullptr;
    innerTarget.action = [&] {
        levelInside = queue.level();
        currentInside = queue.current();
    };
    outerTarget.action = [&] {
        inner = job(innerTarget, 0, kpi::cWork::SingleTask);
        kpi::cLocalEventLoop loop(&queue);
        loop.process();
        entriesInside = entries(queue);
        EXPECT_EQ(queue.current(), outer.get()) << "restored after the nested cycle";
    };
    queue.process();
    EXPECT_EQ(outerTarget.calls, 1);
    EXPECT_EQ(innerTarget.calls, 1);
    EXPECT_EQ(levelInside, 2u);
    EXPECT_EQ(currentInside, inner.get());
    EXPECT_EQ(entriesInside, 2u) << "nested passes leave the purge to the outermost one";
    EXPECT_EQ(entries(queue), 0u);
    EXPECT_EQ(queue.level(), 0u);
}

TEST_F(cWorkQueueTest, ChangesWakeTheEventsObjectOnlyOutsideCyclesOrInLocalLoops) {
    kovtest::cWorkTarget target;
    kovtest::cWorkTarget other;
    kstd::tSharedObject<kpi::cWork> later = queue.createJob();
    const int atStart = events->wakeUps;
    later->start(1000, kpi::cWork::SingleTask);
    EXPECT_EQ(events->wakeUps, atStart + 1) << "level 0";

    int inAction = -1;
    int inLoop = -1;
    kstd::tSharedObject<kpi::cWork> runner = job(target, 0, kpi::cWork::SingleTask);
    target.action = [&] {
        int before = events->wakeUps;
        later->start(2000, kpi::cWork::SingleTask);
        inAction = events->wakeUps - before;
        const kpi::cLocalEventLoop loop(&queue);
        before = events->wakeUps;
        later->start(3000, kpi::cWork::SingleTask);
        inLoop = events->wakeUps - before;
    };
    queue.process();
    EXPECT_EQ(inAction, 0);
    EXPECT_EQ(inLoop, 1);
}

// The queue that created a work hears of its changes without a connection, a second queue
// through one: each exactly once, also after the work left and came back.
TEST_F(cWorkQueueTest, EveryQueueHoldingAWorkHearsEachChangeOnce) {
    kpi::cWorkQueue second;
    auto* secondEvents = new kovtest::cRecordingEvents;
    second.setEvents(kstd::tAutoPtr<kpi::cAbstractProcessEvents>(secondEvents));
    kovtest::cWorkTarget target;
    kstd::tSharedObject<kpi::cWork> work = queue.createJob();
    target.handle(*work);
    second.addJob(work);
    second.process();
    second.process(); // idle now: only a change makes it look at its works again

    const auto heard = [&](int first, int other) {
        const int firstBefore = events->wakeUps;
        const int otherBefore = secondEvents->wakeUps;
        work->start(0, kpi::cWork::SingleTask);
        EXPECT_EQ(events->wakeUps - firstBefore, first);
        EXPECT_EQ(secondEvents->wakeUps - otherBefore, other);
    };
    heard(1, 1);
    second.process();
    EXPECT_EQ(target.calls, 1) << "the idle second queue saw the start";
    queue.removeJob(*work);
    heard(0, 1);
    queue.addJob(work);
    second.removeJob(*work);
    second.addJob(work);
    heard(1, 1);
    queue.process();
    EXPECT_EQ(target.calls, 2);
    EXPECT_EQ(entries(queue), 0u) << "done and dropped by the queue that ran it";

    kpi::cWork* const held = work.get();
    work = kstd::tSharedObject<kpi::cWork>();
    ASSERT_EQ(entries(second), 1u) << "the second queue still holds it";
    held->start(0, kpi::cWork::SingleTask);
    second.process();
    EXPECT_EQ(target.calls, 3) << "and runs it on its own";
    EXPECT_EQ(entries(second), 0u);
}

TEST_F(cWorkQueueTest, AsynchronousEventsObjectIsPolledAndDrivesCyclesThroughFinished) {
    install(true, true);
    kovtest::cWorkTarget target;
    kstd::tSharedObject<kpi::cWork> work = job(target, 0, kpi::cWork::SingleTask);
    EXPECT_FALSE(events->waits.empty()) << "each change re-plans at once at level 0";
    queue.process();
    EXPECT_EQ(events->polls, 1);
    EXPECT_EQ(target.calls, 0);
    events->waits.clear();
    events->sigFinished();
    EXPECT_EQ(target.calls, 1);
    EXPECT_TRUE(events->waits.empty()) << "nothing started: no new arrangement";
}

TEST_F(cWorkQueueTest, NullEventsObjectEmptiesTheQueue) {
    kovtest::cWorkTarget target;
    kstd::tSharedObject<kpi::cWork> work = job(target, 0, kpi::cWork::SingleTask);
    queue.setEvents(kstd::tAutoPtr<kpi::cAbstractProcessEvents>());
    EXPECT_EQ(queue.hasEvents(), nullptr);
    EXPECT_EQ(work.refCount(), 1u) << "the queue dropped its reference";
    queue.process();
    EXPECT_EQ(target.calls, 0);
}

TEST_F(cWorkQueueTest, ClearDropsEveryWork) {
    kovtest::cWorkTarget target;
    kpi::cWork byReference;
    queue.addJob(byReference);
    kstd::tSharedObject<kpi::cWork> owned = job(target, 0, kpi::cWork::Periodic);
    queue.clear();
    EXPECT_EQ(owned.refCount(), 1u);
    queue.process();
    EXPECT_EQ(target.calls, 0);
    EXPECT_EQ(entries(queue), 0u);
    byReference.start(0, kpi::cWork::SingleTask); // a change does not add it back
    EXPECT_EQ(entries(queue), 0u);
}

TEST_F(cWorkQueueTest, DueWorksRunInListOrderWhateverTheirPlannedTimes) {
    std::vector<std::string> log;
    std::vector<std::unique_ptr<kovtest::cWorkTarget>> targets;
    const auto logged = [&](const char* name) {
        targets.push_back(std::make_unique<kovtest::cWorkTarget>());
        targets.back()->action = [&log, name] { log.emplace_back(name); };
        return targets.back().get();
    };
    kstd::tSharedObject<kpi::cWork> first = queue.createJob();
    kstd::tSharedObject<kpi::cWork> notDue = queue.createJob();
    kstd::tSharedObject<kpi::cWork> periodic = queue.createJob();
    kstd::tSharedObject<kpi::cWork> stopped = queue.createJob();
    kpi::cWork byReference;
    queue.addJob(byReference);
    kstd::tSharedObject<kpi::cWork> last = queue.createJob();
    logged("first")->handle(*first);
    logged("notDue")->handle(*notDue);
    logged("periodic")->handle(*periodic);
    logged("stopped")->handle(*stopped);
    logged("byReference")->handle(byReference);
    kovtest::cWorkTarget* const lastTarget = logged("last");
    lastTarget->handle(*last);
    // Started from the last entry to the first: the planned times fall, the order stays.
    last->start(0, kpi::cWork::SingleTask);
    byReference.start(0, kpi::cWork::SingleTask);
    stopped->start(0, kpi::cWork::SingleTask);
    stopped->stop();
    periodic->start(0, kpi::cWork::Periodic);
    notDue->start(60000, kpi::cWork::SingleTask);
    first->start(0, kpi::cWork::SingleTask);
    // An entry behind the running one that is started again waits for the next cycle.
    lastTarget->action = [&] {
        log.emplace_back("last");
        byReference.start(0, kpi::cWork::SingleTask);
    };

    queue.process();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "periodic", "byReference", "last"}));
    log.clear();
    queue.process();
    EXPECT_EQ(log, (std::vector<std::string>{"periodic", "byReference"}));
}

// Plans changed by an action during the pass: the same works run, in list order, whether
// the pass takes the due works from the deadline heap (among many idle works) or walks
// the list (every work due).
TEST_F(cWorkQueueTest, ChangesDuringAPassRunTheSameWorksWithOrWithoutIdleWorks) {
    for (const unsigned int idle : {0u, 100u}) {
        SCOPED_TRACE(::testing::Message() << idle << " idle works");
        kpi::cWorkQueue q;
        q.setEvents(kstd::tAutoPtr<kpi::cAbstractProcessEvents>(new kovtest::cRecordingEvents));
        std::vector<std::string> log;
        std::vector<std::unique_ptr<kovtest::cWorkTarget>> targets;
        const auto work = [&](const char* name, unsigned int ms, kpi::cWork::Type type) {
            kstd::tSharedObject<kpi::cWork> w = q.createJob();
            targets.push_back(std::make_unique<kovtest::cWorkTarget>());
            targets.back()->handle(*w);
            targets.back()->action = [&log, name] { log.emplace_back(name); };
            w->start(ms, type);
            return w;
        };
        std::vector<kstd::tSharedObject<kpi::cWork>> idleWorks;
        for (unsigned int i = 0; i < idle; ++i)
            idleWorks.push_back(work("idle", 60000, kpi::cWork::Periodic));
        kstd::tSharedObject<kpi::cWork> self = work("self", 0, kpi::cWork::SingleTask);
        kstd::tSharedObject<kpi::cWork> notDue = work("notDue", 60000, kpi::cWork::SingleTask);
        kstd::tSharedObject<kpi::cWork> removed = work("removed", 0, kpi::cWork::SingleTask);
        kstd::tSharedObject<kpi::cWork> periodic = work("periodic", 0, kpi::cWork::Periodic);
        kstd::tSharedObject<kpi::cWork> stopped = work("stopped", 0, kpi::cWork::SingleTask);
        kpi::cWork added; // due before the pass, appended by the first action
        kovtest::cWorkTarget addedTarget;
        addedTarget.handle(added);
        addedTarget.action = [&log] { log.emplace_back("added"); };
        added.start(0, kpi::cWork::SingleTask);
        targets[idle]->action = [&] {
            log.emplace_back("self");
            self->start(0, kpi::cWork::SingleTask); // its own restart waits for the next pass
            q.removeJob(*notDue);                    // in the heap, not due
            q.removeJob(*removed);                   // due, not reached yet
            stopped->stop();
            q.addJob(added);
        };

        q.process();
        EXPECT_EQ(log, (std::vector<std::string>{"self", "periodic", "added"}));
        log.clear();
        q.process();
        EXPECT_EQ(log, (std::vector<std::string>{"self", "periodic"}));
        EXPECT_EQ(entries(q), idle + 4) << "self, periodic, stopped and added stay";
        q.clear();
    }
}

TEST_F(cWorkQueueTest, IdleQueueSeesEveryChangeAtItsNextPass) {
    kovtest::cWorkTarget target;
    kstd::tSharedObject<kpi::cWork> far = job(target, 60000, kpi::cWork::Periodic);
    queue.process();
    queue.process(); // nothing changed: the pass only reads the earliest planned time
    ASSERT_EQ(events->waits.size(), 2u);
    EXPECT_LE(events->waits[1], events->waits[0]);
    EXPECT_GT(events->waits[1], 59000u);

    kovtest::cWorkTarget soonTarget;
    kstd::tSharedObject<kpi::cWork> soon = job(soonTarget, 0, kpi::cWork::SingleTask);
    queue.process();
    EXPECT_EQ(soonTarget.calls, 1) << "a work started meanwhile is seen";
    queue.process();
    queue.process();
    far->start(30000, kpi::cWork::Periodic); // a restart re-plans the idle queue
    queue.process();
    EXPECT_LE(events->waits.back(), 30000u);
    EXPECT_GT(events->waits.back(), 29000u);

    const std::size_t waitsBefore = events->waits.size();
    queue.removeJob(*far);
    queue.process();
    EXPECT_EQ(events->waits.size(), waitsBefore) << "nothing left to wait for";
    EXPECT_EQ(entries(queue), 0u);
    EXPECT_EQ(target.calls, 0);
}

namespace {

/// One random schedule: works (owned or added by reference; single, periodic every pass or
/// periodic far ahead), their first starts, and what each action does to other works.
/// Plain model: the list walk, where a pass runs the due started works in list order.
class cRandomSchedule {
public:
    enum class Effect { Stop, StartFar, RestartNow, Remove };
    struct cStep {
        Effect effect;
        std::size_t target;
    };
    struct cModelWork {
        bool byReference = false;
        kpi::cWork::Type type = kpi::cWork::SingleTask;
        unsigned int interval = 0;
        bool started = false;
        bool due = false;
        bool removed = false;
        bool restartedNow = false;
        std::vector<cStep> steps;
    };

    explicit cRandomSchedule(std::uint32_t seed) : mRandom(seed) {
        const std::size_t n = 1 + mRandom() % 12;
        works.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            cModelWork& w = works[i];
            w.byReference = mRandom() % 4 == 0;
            w.type = mRandom() % 3 == 0 ? kpi::cWork::Periodic : kpi::cWork::SingleTask;
            w.interval = w.type == kpi::cWork::Periodic && mRandom() % 2 ? 60000 : 0;
            const std::size_t steps = mRandom() % 3;
            for (std::size_t s = 0; s < steps; ++s) {
                const auto effect = static_cast<Effect>(mRandom() % 4);
                // A work started anew with 0 ms is due in the same pass only when it falls
                // in the pass's millisecond: restart only entries the pass has passed.
                const std::size_t target =
                    effect == Effect::RestartNow ? mRandom() % (i + 1) : mRandom() % n;
                w.steps.push_back({effect, target});
            }
        }
        // First starts in random order: planned times do not follow the list.
        for (std::size_t k = 0; k < n; ++k)
            startOrder.push_back(mRandom() % n);
    }

    /// The names the model runs in one process().
    std::vector<std::size_t> modelPass() {
        std::vector<std::size_t> ran;
        for (std::size_t i = 0; i < works.size(); ++i) {
            cModelWork& w = works[i];
            if (w.removed || !w.started || !w.due)
                continue;
            if (w.type == kpi::cWork::SingleTask)
                w.started = false;
            else
                w.due = w.interval == 0;
            ran.push_back(i);
            for (const cStep& step : w.steps)
                apply(step);
            const bool keep = w.byReference || w.type == kpi::cWork::Periodic;
            if (!w.started && !keep)
                w.removed = true;
        }
        // Works restarted with 0 ms during the pass are due at the next one.
        for (cModelWork& w : works)
            w.due = w.due || (w.started && w.restartedNow);
        for (cModelWork& w : works)
            w.restartedNow = false;
        return ran;
    }

    /// Marks the first starts in the model.
    void modelStart() {
        for (std::size_t i : startOrder) {
            works[i].started = true;
            works[i].due = works[i].interval == 0;
        }
    }

    std::vector<cModelWork> works;
    std::vector<std::size_t> startOrder;

private:
    void apply(const cStep& step) {
        cModelWork& t = works[step.target];
        switch (step.effect) {
        case Effect::Stop:
            t.started = false;
            t.restartedNow = false;
            break;
        case Effect::StartFar:
            t.started = true;
            t.due = false;
            t.restartedNow = false;
            if (t.type == kpi::cWork::Periodic)
                t.interval = 60000;
            break;
        case Effect::RestartNow:
            t.started = true;
            t.due = false;
            t.restartedNow = t.interval == 0;
            break;
        case Effect::Remove:
            t.removed = true;
            break;
        }
    }

    std::mt19937 mRandom;
};

} // namespace

// The queue runs a random schedule as the plain list walk would, with every entry tracked
// by its deadline heap and again with an entry another queue tracks (a walking queue).
TEST_F(cWorkQueueTest, DueWorksRunInListOrderForRandomSchedules) {
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        for (const bool walking : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << (walking ? " walking" : ""));
            kpi::cWorkQueue q;
            q.setEvents(kstd::tAutoPtr<kpi::cAbstractProcessEvents>(new kovtest::cRecordingEvents));
            kpi::cWorkQueue other;
            other.setEvents(
                kstd::tAutoPtr<kpi::cAbstractProcessEvents>(new kovtest::cRecordingEvents));
            kstd::tSharedObject<kpi::cWork> foreign = other.createJob();
            if (walking)
                q.addJob(foreign);

            cRandomSchedule plan(seed);
            const std::size_t n = plan.works.size();
            std::vector<kstd::tSharedObject<kpi::cWork>> owned(n);
            std::vector<std::unique_ptr<kpi::cWork>> byReference(n);
            std::vector<kpi::cWork*> works(n);
            std::vector<kovtest::cWorkTarget> targets(n);
            std::vector<std::size_t> log;
            // The intervals as the model keeps them (a work never started has none yet).
            std::vector<unsigned int> intervals(n);
            for (std::size_t i = 0; i < n; ++i) {
                intervals[i] = plan.works[i].interval;
                if (plan.works[i].byReference) {
                    byReference[i] = std::make_unique<kpi::cWork>();
                    q.addJob(*byReference[i]);
                    works[i] = byReference[i].get();
                } else {
                    owned[i] = q.createJob();
                    works[i] = owned[i].get();
                }
                targets[i].handle(*works[i]);
            }
            for (std::size_t i = 0; i < n; ++i) {
                targets[i].action = [&, i] {
                    log.push_back(i);
                    for (const cRandomSchedule::cStep& step : plan.works[i].steps) {
                        kpi::cWork& t = *works[step.target];
                        const auto& model = plan.works[step.target];
                        switch (step.effect) {
                        case cRandomSchedule::Effect::Stop:
                            t.stop();
                            break;
                        case cRandomSchedule::Effect::StartFar:
                            t.start(60000, model.type);
                            if (model.type == kpi::cWork::Periodic)
                                intervals[step.target] = 60000;
                            break;
                        case cRandomSchedule::Effect::RestartNow:
                            t.start(intervals[step.target], model.type);
                            break;
                        case cRandomSchedule::Effect::Remove:
                            q.removeJob(t);
                            break;
                        }
                    }
                };
            }
            for (std::size_t i : plan.startOrder)
                works[i]->start(plan.works[i].interval, plan.works[i].type);
            plan.modelStart();
            for (int round = 0; round < 3; ++round) {
                SCOPED_TRACE(::testing::Message() << "round " << round);
                log.clear();
                q.process();
                EXPECT_EQ(log, plan.modelPass());
            }
            q.clear();
        }
    }
}

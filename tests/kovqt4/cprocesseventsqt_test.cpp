// The Qt events object: its levels, timers, wake-ups and descriptor watches driven by hand,
// and the main work queue inside Qt's event loop: timed works and network traffic through
// the network extension on the loopback interface.
#include "../gui/guitest.h"
#include "../net/nettesthelpers.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4/src/q4assist/cprocesseventsqtlevel.h"
#include "qttesthelpers.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

using kovqttest::cSocketPair;
using kovqttest::ioWork;
using tJobList = kstd::tList<kstd::tSharedObject<kpi::cWork>>;
using tWatch = cProcessEventsQtLevel::cWatchInfo;

/// An events object driven by hand, with a counter on its finished signal.
class cProcessEventsQtTest : public ::testing::Test {
protected:
    cProcessEventsQtTest() { events.sigFinished.connect(finished.slot(), 1); }

    void add(const kstd::tSharedObject<kpi::cWork>& work) { jobs.insert(jobs.end(), work); }
    /// Lets Qt run until the finished signal came count times in all (at most 5 s).
    bool waitFinished(unsigned int count) {
        return QTest::qWaitFor([&] { return finished.calls >= count; }, 5000);
    }
    static std::vector<std::uint32_t> activities(const std::vector<tWatch>& watches) {
        std::vector<std::uint32_t> result;
        for (const tWatch& w : watches)
            result.push_back(w.activity);
        return result;
    }

    kovtest::cCounter finished;
    cProcessEventsQt events;
    tJobList jobs;
};

TEST_F(cProcessEventsQtTest, KeepsOneLevelObjectPerNestingLevel) {
    EXPECT_TRUE(events.supportsAIO());
    EXPECT_TRUE(events.isAsynchronous());
    events.wakeUp(); // no level yet: nothing to wake
    EXPECT_EQ(events.levelCount(), 0U);

    events.yield(0, jobs, 1000);
    EXPECT_EQ(events.levelCount(), 1U);
    cProcessEventsQtLevel* const top = &events.level(0);
    events.yield(2, jobs, 2000);
    ASSERT_EQ(events.levelCount(), 3U);
    EXPECT_EQ(&events.level(0), top);
    EXPECT_EQ(events.level(2).timer().interval(), 2000);
    EXPECT_FALSE(events.level(1).timer().isActive()) << "a level created on the way waits not";
    EXPECT_TRUE(top->timer().isActive()) << "shallower levels keep their timers";

    cSocketPair pair;
    add(ioWork(pair.near(), kpi::cFDAIOData::Read));
    events.yield(2, jobs, 2000);
    EXPECT_EQ(events.level(2).watches().size(), 1U);
    events.yield(0, jobs, 500);
    EXPECT_EQ(events.levelCount(), 1U);
    EXPECT_EQ(&events.level(0), top);
    EXPECT_EQ(top->timer().interval(), 500);
    EXPECT_EQ(top->watches().size(), 1U);
    EXPECT_THROW((void)events.level(1), kstd::cAbstractException);
}

TEST_F(cProcessEventsQtTest, WakeUpsBeforeTheTimerFiresRestartItOnce) {
    events.yield(0, jobs, 10000);
    cProcessEventsQtLevel& level = events.level(0);
    EXPECT_EQ(level.timerStarts(), 1U);
    events.wakeUp();
    events.wakeUp();
    EXPECT_EQ(level.timerStarts(), 2U);
    EXPECT_TRUE(level.isWakeUpPending());
    EXPECT_EQ(level.timer().interval(), 0);

    // A yield restarts the timer with its time-out; the pending wake-up stays pending.
    events.yield(0, jobs, 10000);
    EXPECT_EQ(level.timerStarts(), 3U);
    EXPECT_TRUE(level.isWakeUpPending());
    events.wakeUp();
    EXPECT_EQ(level.timerStarts(), 3U);

    level.sltTimeout();
    EXPECT_EQ(finished.calls, 1U);
    EXPECT_FALSE(level.isWakeUpPending());
    events.wakeUp();
    EXPECT_EQ(level.timerStarts(), 4U);
    ASSERT_TRUE(waitFinished(2)) << "the woken timer fires at once";
    EXPECT_FALSE(level.isWakeUpPending());
}

TEST_F(cProcessEventsQtTest, WatchesEveryActivityOfAnEntryFromPassToPass) {
    cSocketPair pair;
    const kstd::tSharedObject<kpi::cWork> work =
        ioWork(pair.near(), kpi::cFDAIOData::Read | kpi::cFDAIOData::Write);
    add(work);
    events.yield(0, jobs, 10000);
    cProcessEventsQtLevel& level = events.level(0);
    const std::vector<std::uint32_t> both{kpi::cFDAIOData::Read, kpi::cFDAIOData::Write};
    EXPECT_EQ(activities(level.watches()), both);

    // From the time-out to the next yield nothing is reported, and a notifier that fires
    // meanwhile (the socket is writable) is switched off.
    level.sltTimeout();
    level.sltFdWriteActivity(pair.near());
    EXPECT_FALSE(work->aioData().isEvent());
    EXPECT_FALSE(level.isWakeUpPending());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<tWatch> w = level.watches();
            return !w[1].enabled;
        },
        5000));
    EXPECT_TRUE(level.watches()[0].enabled) << "a notifier that did not fire stays on";
    EXPECT_FALSE(work->aioData().isEvent());
    events.yield(0, jobs, 10000);
    EXPECT_EQ(activities(level.watches()), both) << "both activities stay watched";
    for (const tWatch& w : level.watches()) {
        EXPECT_TRUE(w.enabled);
        EXPECT_EQ(w.fd, pair.near());
        EXPECT_EQ(w.work, work.get());
    }

    // The socket is writable at once: the write watch marks the work and wakes the level.
    ASSERT_TRUE(waitFinished(2));
    EXPECT_TRUE(work->aioData().isEvent());
}

TEST_F(cProcessEventsQtTest, ActivityMarksEveryWorkWatchingTheDescriptor) {
    cSocketPair pair;
    const kstd::tSharedObject<kpi::cWork> first = ioWork(pair.near(), kpi::cFDAIOData::Read);
    const kstd::tSharedObject<kpi::cWork> second = ioWork(pair.near(), kpi::cFDAIOData::Read);
    const kstd::tSharedObject<kpi::cWork> other = ioWork(pair.far(), kpi::cFDAIOData::Read);
    add(first);
    add(second);
    add(other);
    events.yield(0, jobs, 10000);
    cProcessEventsQtLevel& level = events.level(0);
    EXPECT_FALSE(level.processFDActivity(pair.near(), kpi::cFDAIOData::Write));
    EXPECT_FALSE(first->aioData().isEvent());

    pair.sendToNear();
    ASSERT_TRUE(waitFinished(1));
    EXPECT_TRUE(first->aioData().isEvent());
    EXPECT_TRUE(second->aioData().isEvent());
    EXPECT_FALSE(other->aioData().isEvent());
}

TEST_F(cProcessEventsQtTest, StoppedWorkLosesItsNotifierAtOnceAndItsWatchNextPass) {
    cSocketPair pair;
    const kstd::tSharedObject<kpi::cWork> stopped = ioWork(pair.near(), kpi::cFDAIOData::Read);
    const kstd::tSharedObject<kpi::cWork> kept = ioWork(pair.far(), kpi::cFDAIOData::Read);
    add(stopped);
    add(kept);
    events.yield(0, jobs, 10000);
    cProcessEventsQtLevel& level = events.level(0);
    ASSERT_EQ(level.watches().size(), 2U);

    stopped->stop();
    std::vector<tWatch> watches = level.watches();
    EXPECT_FALSE(watches[0].enabled);
    EXPECT_TRUE(watches[1].enabled);
    pair.sendToNear();
    QCoreApplication::processEvents();
    EXPECT_FALSE(stopped->aioData().isEvent());

    events.yield(0, jobs, 10000);
    watches = level.watches();
    ASSERT_EQ(watches.size(), 1U);
    EXPECT_EQ(watches[0].work, kept.get());

    // A list without I/O works drops every watch and arms the timer.
    tJobList none;
    none.insert(none.end(), kstd::tSharedObject<kpi::cWork>(new kpi::cWork));
    events.yield(0, none, 1234);
    EXPECT_TRUE(level.watches().empty());
    EXPECT_EQ(level.timer().interval(), 1234);
    EXPECT_TRUE(level.timer().isActive());
}

TEST_F(cProcessEventsQtTest, InvalidatedWorkIsNeitherMarkedNorWokenAndItsWatchGoes) {
    cSocketPair pair;
    kpi::cWork work;
    auto* data = new kpi::cFDAIOData;
    data->addFd(pair.near(), kpi::cFDAIOData::Read);
    work.setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>(data));
    kstd::tSharedObject<kpi::cWork> handle(work); // not owning, as a queue holds works by reference
    add(handle);
    events.yield(0, jobs, 10000);
    cProcessEventsQtLevel& level = events.level(0);
    ASSERT_EQ(level.watches().size(), 1U);

    handle.invalidateObject();
    EXPECT_EQ(level.watches()[0].work, nullptr);
    const std::uint64_t starts = level.timerStarts();
    level.sltFdReadActivity(pair.near());
    EXPECT_FALSE(work.aioData().isEvent());
    EXPECT_FALSE(level.isWakeUpPending());
    EXPECT_EQ(level.timerStarts(), starts);

    events.yield(0, jobs, 10000);
    EXPECT_TRUE(level.watches().empty());
}

/// The main work queue with the Qt events object.
class cQtMainQueueTest : public ::testing::Test {
protected:
    kovqttest::cQtMainQueue queue;
};

TEST_F(cQtMainQueueTest, TimedWorksRunInsideQtsEventLoop) {
    std::vector<int> order;
    kovtest::cCounter late;
    kovtest::cCounter early;
    late.action = [&] {
        order.push_back(2);
        QCoreApplication::quit();
    };
    early.action = [&] { order.push_back(1); };
    (void)kpi::schedule(late.slot(), 30, "late");
    (void)kpi::schedule(early.slot(), 0, "early");
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    deadline.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(cQtMainQueueTest, ExceptionOfAWorkGoesToTheHandlerAndTheQueueRunsOn) {
    kovqttest::cRecordingHandler handler;
    kovtest::cCounter failing;
    kovtest::cCounter after;
    failing.action = [] { throw std::runtime_error("work failed"); };
    after.action = [] { QCoreApplication::quit(); };
    const kstd::tSharedObject<kpi::cWork> work = kpi::schedule(failing.slot(), 0, "failing");
    work->setDelegateExceptions(false);
    (void)kpi::schedule(after.slot(), 20, "after");
    // The deadline goes with the test: a later test's event loop must not meet it.
    QObject deadlineScope;
    QTimer::singleShot(10000, &deadlineScope, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(failing.calls, 1U);
    ASSERT_EQ(handler.where.size(), 1U);
    EXPECT_EQ(handler.where[0], "cProcessEventsQtLevel::sltTimeout");
}

TEST_F(cQtMainQueueTest, EchoesOneMebibyteOverTheNetworkExtension) {
    if (!kpi::system().coreExtensionMgr.hasExtension("IPV4"))
        kpi::system().coreExtensionMgr.load(kucs::cString(KOV_NET_EXTENSION));
    kovnet::cServer server(true, true);
    kovnet::cClient client(server.text());
    client.client().connect(2000);
    const std::string data = kovnet::pattern(1 << 20);
    bool sent = false;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (!sent && client.peer) {
            client.peer->send(data);
            sent = true;
        }
        if (client.peer && client.peer->received.size() >= data.size())
            QCoreApplication::quit();
    });
    check.start(5);
    // The deadline goes with the test: a later test's event loop must not meet it.
    QObject deadlineScope;
    QTimer::singleShot(20000, &deadlineScope, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    ASSERT_TRUE(client.peer);
    EXPECT_TRUE(client.peer->received == data);
    ASSERT_EQ(server.peers.size(), 1U);
    EXPECT_EQ(server.peers[0]->received.size(), data.size());
    EXPECT_TRUE(client.peer->errors.empty());
}

} // namespace

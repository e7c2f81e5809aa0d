// The timer on the main work queue, driven by hand: idle until set, single shots that stay
// elapsed, periodic firing with the flag visible only inside the emission, restarts, reset
// and leaving the queue on destruction.
#include "../manualmainqueue.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/std/ctime.h"
#include "kov_core/std/ctimer.h"

#include <gtest/gtest.h>
#include <memory>

using kovtest::cCounter;
using kovtest::cManualMainQueue;

namespace {

constexpr const char* cWorkName = "kstd::cTimer";

/// The main queue driven by hand, and a counter connected to a timer's sigElapsed.
class cTimerTest : public ::testing::Test {
protected:
    void listen(kstd::cTimer& timer) { timer.sigElapsed.connect(counter.slot(), 1); }

    cManualMainQueue mainQueue;
    cCounter counter;
};

} // namespace

TEST_F(cTimerTest, IdleTimerStandsOnTheQueueAndNeverFires) {
    const unsigned int before = cManualMainQueue::count(cWorkName);
    kstd::cTimer timer;
    listen(timer);
    EXPECT_EQ(cManualMainQueue::count(cWorkName), before + 1);
    kpi::cWork* work = cManualMainQueue::find(cWorkName);
    ASSERT_NE(work, nullptr);
    EXPECT_FALSE(work->isStarted());
    cManualMainQueue::process();
    EXPECT_EQ(counter.calls, 0u);
    EXPECT_FALSE(timer.isElapsed());
}

TEST_F(cTimerTest, SingleShotFiresOnceAndStaysElapsedUntilReset) {
    kstd::cTimer timer;
    listen(timer);
    bool elapsedInSlot = false;
    counter.action = [&] { elapsedInSlot = timer.isElapsed(); };
    timer.setSingleShot(0);
    EXPECT_FALSE(timer());
    cManualMainQueue::process();
    EXPECT_EQ(counter.calls, 1u);
    EXPECT_TRUE(elapsedInSlot);
    EXPECT_TRUE(timer());
    EXPECT_TRUE(timer.isElapsed());

    cManualMainQueue::process();
    EXPECT_EQ(counter.calls, 1u) << "a single shot fires once";
    EXPECT_TRUE(timer());

    timer.reset();
    EXPECT_FALSE(timer());
    cManualMainQueue::process();
    EXPECT_EQ(counter.calls, 1u);
}

TEST_F(cTimerTest, PeriodicTimerFiresEveryPassAndIsElapsedOnlyDuringTheEmission) {
    kstd::cTimer timer(0);
    listen(timer);
    unsigned int elapsedInSlot = 0;
    counter.action = [&] { elapsedInSlot += timer.isElapsed() ? 1 : 0; };
    for (unsigned int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        cManualMainQueue::process();
        EXPECT_EQ(counter.calls, pass);
        EXPECT_EQ(elapsedInSlot, pass);
        EXPECT_FALSE(timer.isElapsed());
    }
    timer.reset();
    cManualMainQueue::process();
    EXPECT_EQ(counter.calls, 3u);
}

TEST_F(cTimerTest, IntervalAndSingleShotPlanTheWorkFromNow) {
    struct Case {
        const char* what;
        bool viaConstructor;
        bool periodic;
        unsigned int ms;
    };
    const Case cases[] = {
        {"cTimer(100)", true, true, 100},
        {"setInterval(2500)", false, true, 2500},
        {"setSingleShot(700)", false, false, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const kstd::cTime before;
        std::unique_ptr<kstd::cTimer> timer;
        if (c.viaConstructor) {
            timer = std::make_unique<kstd::cTimer>(c.ms);
        } else {
            timer = std::make_unique<kstd::cTimer>();
            if (c.periodic)
                timer->setInterval(c.ms);
            else
                timer->setSingleShot(c.ms);
        }
        const kstd::cTime after;
        kpi::cWork* work = cManualMainQueue::find(cWorkName);
        ASSERT_NE(work, nullptr);
        EXPECT_TRUE(work->isStarted());
        EXPECT_EQ(work->type(), c.periodic ? kpi::cWork::Periodic : kpi::cWork::SingleTask);
        EXPECT_EQ(work->interval(), c.periodic ? c.ms : 0u);
        EXPECT_GE(work->plannedTime().get(), before.get() + c.ms * 1000u);
        EXPECT_LE(work->plannedTime().get(), after.get() + c.ms * 1000u);
        // Not due yet: a pass leaves it alone.
        listen(*timer);
        const unsigned int calls = counter.calls;
        cManualMainQueue::process();
        EXPECT_EQ(counter.calls, calls);
    }
}

TEST_F(cTimerTest, RestartClearsTheElapsedFlag) {
    kstd::cTimer timer;
    timer.setSingleShot(0);
    cManualMainQueue::process();
    ASSERT_TRUE(timer());
    timer.setSingleShot(60000);
    EXPECT_FALSE(timer());
    timer.setSingleShot(0);
    cManualMainQueue::process();
    ASSERT_TRUE(timer());
    timer.setInterval(60000);
    EXPECT_FALSE(timer());
}

TEST_F(cTimerTest, SwitchingFromPeriodicToSingleShotFiresOnceMore) {
    kstd::cTimer timer(0);
    listen(timer);
    cManualMainQueue::process();
    ASSERT_EQ(counter.calls, 1u);
    timer.setSingleShot(0);
    cManualMainQueue::process();
    cManualMainQueue::process();
    EXPECT_EQ(counter.calls, 2u);
    EXPECT_TRUE(timer());
}

TEST_F(cTimerTest, DestroyedTimerLeavesTheQueue) {
    const unsigned int before = cManualMainQueue::count(cWorkName);
    {
        kstd::cTimer timer(0);
        listen(timer);
        cManualMainQueue::process();
        ASSERT_EQ(counter.calls, 1u);
    }
    EXPECT_EQ(cManualMainQueue::count(cWorkName), before);
    cManualMainQueue::process();
    EXPECT_EQ(counter.calls, 1u);
}

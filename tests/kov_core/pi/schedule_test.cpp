// The scheduling functions on the main work queue of the system singleton.
#include "../debugcapture.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/pi/schedule.h"
#include "worktesthelpers.h"

#include <gtest/gtest.h>

namespace {

unsigned int mainEntries() {
    unsigned int n = 0;
    const auto& jobs = kpi::system().workQueue.jobs();
    for (auto it = jobs.begin(); !(it == jobs.end()); ++it) {
        if (!(*it).null())
            ++n;
    }
    return n;
}

/// Starts every test on an empty main queue.
class cScheduleTest : public ::testing::Test {
protected:
    void SetUp() override { kpi::system().workQueue.clear(); }
    void TearDown() override { kpi::system().workQueue.clear(); }
};

} // namespace

TEST_F(cScheduleTest, SlotCallRunsOnceAfterTheDelayWithoutTheCallersHandle) {
    kovtest::cWorkTarget target;
    const kstd::cTime scheduled;
    (void)kpi::schedule(kovtest::callOf(target), 30, "delayed call");
    EXPECT_EQ(mainEntries(), 1u) << "the queue keeps the work";
    kstd::cTime ran(std::uint64_t{0});
    target.action = [&] { ran = kstd::cTime(); };
    // The main queue's events object waits in poll() for the planned time.
    for (int i = 0; i < 100 && target.calls == 0; ++i)
        kpi::system().workQueue.process();
    ASSERT_EQ(target.calls, 1);
    // Due once less than a whole millisecond is left.
    EXPECT_GE((ran - scheduled).toMSec(), 29u);
    kpi::system().workQueue.process();
    EXPECT_EQ(target.calls, 1);
    EXPECT_EQ(mainEntries(), 0u);
}

TEST_F(cScheduleTest, SingleTaskHandleOutlivesTheRunNotStarted) {
    kovtest::cWorkTarget target;
    kstd::tSharedObject<kpi::cWork> work = kpi::schedule(kovtest::callOf(target), 0, "now");
    EXPECT_EQ(work->name(), "now");
    EXPECT_EQ(work.refCount(), 2u);
    kpi::system().workQueue.process();
    EXPECT_EQ(target.calls, 1);
    EXPECT_FALSE(work->isStarted());
    EXPECT_EQ(work.refCount(), 1u);
}

TEST_F(cScheduleTest, PeriodicScheduleStaysUntilUnscheduled) {
    kovtest::cWorkTarget target;
    const kstd::cTime before;
    kstd::tSharedObject<kpi::cWork> work =
        kpi::schedule(kovtest::callOf(target), 500, kpi::cWork::Periodic, "tick");
    EXPECT_EQ(work->type(), kpi::cWork::Periodic);
    EXPECT_EQ(work->interval(), 500u);
    EXPECT_FALSE(work->scheduledTime() < before);
    EXPECT_EQ(work->plannedTime().get(), work->scheduledTime().get() + 500000u);
    kpi::unschedule(*work);
    EXPECT_EQ(mainEntries(), 0u);
    kpi::unschedule(*work); // not there: nothing happens
    EXPECT_EQ(work.refCount(), 1u);
}

TEST_F(cScheduleTest, WorksAreAddedWithoutBeingStarted) {
    kpi::cWork byReference;
    EXPECT_EQ(&kpi::schedule(byReference), &byReference);
    kpi::schedule(byReference);
    EXPECT_EQ(mainEntries(), 1u);
    EXPECT_FALSE(byReference.isStarted());

    kstd::tSharedObject<kpi::cWork> owned =
        kpi::schedule(kstd::tAutoPtr<kpi::cWork>(new kpi::cWork));
    EXPECT_EQ(owned.refCount(), 2u);
    EXPECT_FALSE(owned->isStarted());
    EXPECT_EQ(mainEntries(), 2u);
    kpi::unschedule(byReference);
    EXPECT_EQ(mainEntries(), 1u);
}

TEST_F(cScheduleTest, MissingNameIsReportedAndAccepted) {
    kovtest::cWorkTarget target;
    kstd::tSharedObject<kpi::cWork> work;
    {
        kovtest::cDebugCapture capture;
        work = kpi::schedule(kovtest::callOf(target), 0, nullptr);
        EXPECT_TRUE(capture.contains("Work scheduled without name!"));
    }
    EXPECT_TRUE(work->name().empty());
    kpi::system().workQueue.process();
    EXPECT_EQ(target.calls, 1);
}

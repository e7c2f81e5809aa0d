// Work statistics: the counts a work keeps of its starts and runs, and the debug record
// with its times and traces.
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkstat.h"
#include "kov_core/std/ctime.h"

#include <gtest/gtest.h>

using kpi::cWorkStat;

TEST(cWorkStatTest, CountsStartsAndTriggers) {
    cWorkStat stat;
    EXPECT_EQ(stat.numStarted(), 0u);
    EXPECT_EQ(stat.numTriggered(), 0u);
    EXPECT_EQ(stat.hasDebugInfo(), nullptr);
    stat.notifyStart();
    stat.notifyStart();
    stat.notifyTrigger();
    EXPECT_EQ(stat.numStarted(), 2u);
    EXPECT_EQ(stat.numTriggered(), 1u);
    EXPECT_EQ(stat.hasDebugInfo(), nullptr) << "counting creates no record";
}

TEST(cWorkStatTest, WorkCountsEveryRestartAndEveryRun) {
    kpi::cWork work;
    work.start(60000, kpi::cWork::SingleTask);
    work.start();
    work.action();
    work(); // the direct emission bypasses the statistics
    EXPECT_EQ(work.statistic().numStarted(), 2u);
    EXPECT_EQ(work.statistic().numTriggered(), 1u);
    work.enableDebug();
    EXPECT_NE(work.statistic().hasDebugInfo(), nullptr);
}

TEST(cWorkStatTest, DebugRecordKeepsTimesAndTraces) {
    cWorkStat stat;
    const kstd::cTime beforeOn;
    stat.setDebug(true);
    const cWorkStat::cDebugInfo* info = stat.hasDebugInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->enabledTrace.empty());
    EXPECT_TRUE(info->lastStartTrace.empty());
    EXPECT_GE(info->lastStart.get(), beforeOn.get());
    EXPECT_GE(info->lastTrigger.get(), beforeOn.get());

    stat.notifyStart();
    EXPECT_FALSE(info->lastStartTrace.empty());
    const kstd::cTime start = info->lastStart;
    stat.notifyTrigger();
    EXPECT_GE(info->lastTrigger.get(), start.get());
    EXPECT_EQ(stat.numStarted(), 1u);
    EXPECT_EQ(stat.numTriggered(), 1u);
}

TEST(cWorkStatTest, SwitchingDebugOnTwiceKeepsTheFirstRecordAndOffFreesIt) {
    cWorkStat stat;
    stat.setDebug(false);
    EXPECT_EQ(stat.hasDebugInfo(), nullptr);
    stat.setDebug(true);
    const cWorkStat::cDebugInfo* first = stat.hasDebugInfo();
    stat.notifyStart();
    stat.setDebug(true);
    EXPECT_EQ(stat.hasDebugInfo(), first);
    EXPECT_FALSE(stat.hasDebugInfo()->lastStartTrace.empty());
    stat.setDebug(false);
    EXPECT_EQ(stat.hasDebugInfo(), nullptr);
    stat.notifyStart();
    EXPECT_EQ(stat.numStarted(), 2u);
}

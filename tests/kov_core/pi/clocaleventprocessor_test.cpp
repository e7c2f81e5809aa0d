// The busy-waiting events object of private queues, the nested-loop marker and the
// asynchronous-I/O data records.
#include "../exceptiontext.h"
#include "kov_core/pi/cfdaiodata.h"
#include "kov_core/pi/clocaleventloop.h"
#include "kov_core/pi/clocaleventprocessor.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/std/cbugexception.h"
#include "worktesthelpers.h"

#include <gtest/gtest.h>

namespace {

/// Counts the emissions of an events object's sigFinished.
struct cFinishedCounter : krmi::cConnectable {
    explicit cFinishedCounter(kpi::cAbstractProcessEvents& events) {
        events.sigFinished.connect(krmi::slotCall(*this, &cFinishedCounter::slt), 1);
    }
    piVoid slt() {
        ++count;
        return {};
    }
    int count = 0;
};

} // namespace

TEST(cLocalEventProcessorTest, IsSynchronousWithoutIOSupport) {
    kpi::cLocalEventProcessor events;
    EXPECT_FALSE(events.supportsAIO());
    EXPECT_FALSE(events.isAsynchronous());
}

TEST(cLocalEventProcessorTest, ReturnsAtOnceWhenWorksAreListedOrNoTimeIsAsked) {
    kpi::cLocalEventProcessor events;
    cFinishedCounter finished(events);
    kstd::tList<kstd::tSharedObject<kpi::cWork>> works;
    events.yield(0, works, 0);
    EXPECT_EQ(finished.count, 1);

    works.insert(works.end(), kstd::tSharedObject<kpi::cWork>(new kpi::cWork));
    const kstd::cTime before;
    events.yield(0, works, 60000);
    EXPECT_LT(before.diff().toMSec(), 30000u);
    EXPECT_EQ(finished.count, 2);
}

TEST(cLocalEventProcessorTest, WakeUpEndsTheWaitAfterOneProcessorYieldAndIsCleared) {
    kpi::cLocalEventProcessor events;
    cFinishedCounter finished(events);
    kstd::tList<kstd::tSharedObject<kpi::cWork>> works;
    events.wakeUp();
    const kstd::cTime before;
    events.yield(1, works, 60000);
    EXPECT_LT(before.diff().toMSec(), 30000u);
    EXPECT_EQ(finished.count, 1);

    // Woken is cleared: the next wait takes its time (a real wait is the point here).
    const kstd::cTime again;
    events.yield(1, works, 20);
    EXPECT_GE(again.diff().toMSec(), 20u);
    EXPECT_EQ(finished.count, 2);
}

TEST(cLocalEventLoopTest, CountsTheNestedLoopsOfItsQueue) {
    // A change wakes the events object while the nesting level is not above the number of
    // live loops: at level 2 that takes two loops.
    kpi::cWorkQueue queue;
    auto* events = new kovtest::cRecordingEvents;
    queue.setEvents(kstd::tAutoPtr<kpi::cAbstractProcessEvents>(events));
    kstd::tSharedObject<kpi::cWork> later = queue.createJob();
    kovtest::cWorkTarget outerTarget;
    kovtest::cWorkTarget innerTarget;
    kstd::tSharedObject<kpi::cWork> outer = queue.createJob();
    kpi::cWork inner; // held by reference: kept after each run
    queue.addJob(inner);
    outerTarget.handle(*outer);
    innerTarget.handle(inner);
    std::vector<int> innerWakeUps;
    innerTarget.action = [&] {
        const int before = events->wakeUps;
        later->start(1000, kpi::cWork::SingleTask);
        innerWakeUps.push_back(events->wakeUps - before);
    };
    int outerWakeUps = -1;
    outerTarget.action = [&] {
        {
            kpi::cLocalEventLoop first(&queue);
            {
                const kpi::cLocalEventLoop second(&queue);
                inner.start(0, kpi::cWork::SingleTask);
                first.process();
            }
            inner.start(0, kpi::cWork::SingleTask);
            first.process();
        }
        const int before = events->wakeUps;
        later->start(1000, kpi::cWork::SingleTask);
        outerWakeUps = events->wakeUps - before;
    };
    outer->start(0, kpi::cWork::SingleTask);
    queue.process();
    EXPECT_EQ(innerWakeUps, (std::vector<int>{1, 0}));
    EXPECT_EQ(outerWakeUps, 0) << "both loops are gone";
}

TEST(cLocalEventLoopTest, MarksTheMainQueueByDefault) {
    kpi::cWorkQueue& mainQueue = kpi::system().workQueue;
    mainQueue.clear();
    kovtest::cWorkTarget target;
    kstd::tSharedObject<kpi::cWork> work = mainQueue.createJob();
    target.handle(*work);
    work->start(0, kpi::cWork::SingleTask);
    kpi::cLocalEventLoop loop(nullptr);
    loop.process();
    EXPECT_EQ(target.calls, 1);
}

TEST(cFDAIODataTest, RecordsDescriptorsAndCopiesThem) {
    kpi::cFDAIOData data;
    data.addFd(5, kpi::cFDAIOData::Read | kpi::cFDAIOData::Write);
    ASSERT_EQ(data.fds().size(), 1u);
    EXPECT_EQ(data.fds()[0].fd, 5);
    EXPECT_EQ(data.fds()[0].events, 3u);
    EXPECT_EQ(data.isFDAIOData(), &data);
    EXPECT_EQ(&data.fdAIOData(), &data);

    data.setEvent(true);
    kpi::cFDAIOData copy(data);
    copy.addFd(7, kpi::cFDAIOData::Exception);
    EXPECT_TRUE(copy.isEvent());
    EXPECT_EQ(data.fds().size(), 1u) << "copies carry their own records";
    kpi::cFDAIOData assigned;
    assigned = copy;
    EXPECT_EQ(assigned.fds().size(), 2u);
    EXPECT_FALSE(assigned.fds()[1] != copy.fds()[1]);
}

TEST(cFDAIODataTest, PlainDataHasNoDescriptorView) {
    kpi::cAbstractAIOData data;
    EXPECT_EQ(data.isFDAIOData(), nullptr);
    EXPECT_FALSE(data.isEvent());
    try {
        (void)data.fdAIOData();
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Asynchronous I/O data does not have file descriptor information!");
    }
}

// The POSIX events object: poll() over the descriptors of started I/O works, the wait it
// keeps, and a work queue that runs an I/O work when the other end of a socket writes.
#include "kov_core/pi/cfdaiodata.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixprocessevents.h"
#include "worktesthelpers.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using tWorks = kstd::tList<kstd::tSharedObject<kpi::cWork>>;

/// An I/O work watching fd for mask; its data is returned through data.
kstd::tSharedObject<kpi::cWork> ioWork(int fd, unsigned int mask, kpi::cFDAIOData*& data) {
    kstd::tSharedObject<kpi::cWork> work(new kpi::cWork);
    data = new kpi::cFDAIOData;
    data->addFd(fd, mask);
    work->setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>(data));
    return work;
}

/// The POSIX events object, recording the waits it is asked for.
class cRecordingPosixEvents : public kpi::cPosixProcessEvents {
public:
    void yield(unsigned int level, tWorks& works, unsigned int ms) override {
        waits.push_back(ms);
        cPosixProcessEvents::yield(level, works, ms);
    }
    std::vector<unsigned int> waits;
};

} // namespace

TEST(cPosixProcessEventsTest, IsTheSynchronousDefaultWithIOSupport) {
    kstd::tAutoPtr<kpi::cAbstractProcessEvents> events = kpi::cPlatform::createProcessEvents();
    ASSERT_NE(dynamic_cast<kpi::cPosixProcessEvents*>(events.get()), nullptr);
    EXPECT_TRUE(events->supportsAIO());
    EXPECT_FALSE(events->isAsynchronous());
}

TEST(cPosixProcessEventsTest, IsInstalledOnTheMainQueue) {
    kpi::cSystem::cleanup();
    kpi::cWorkQueue& queue = kpi::system().workQueue;
    EXPECT_EQ(&queue, &kpi::system().workQueue);
    EXPECT_NE(dynamic_cast<kpi::cPosixProcessEvents*>(queue.hasEvents()), nullptr);
    EXPECT_TRUE(queue.jobs().empty());
}

TEST(cPosixProcessEventsTest, FlagsTheWorksWhoseDescriptorsAreActive) {
    kovtest::cSocketPair quiet;
    kovtest::cSocketPair busy;
    ASSERT_GE(busy.fd[0], 0);
    ASSERT_TRUE(busy.send(1));
    struct cCase {
        const char* what;
        int fd;
        unsigned int mask;
        bool started;
        bool flagged;
    };
    const cCase cases[] = {
        {"readable", busy.fd[0], kpi::cFDAIOData::Read, true, true},
        {"nothing to read", quiet.fd[0], kpi::cFDAIOData::Read, true, false},
        {"writable", quiet.fd[0], kpi::cFDAIOData::Write, true, true},
        {"no priority data", busy.fd[0], kpi::cFDAIOData::Exception, true, false},
        {"stopped work is not watched", busy.fd[0], kpi::cFDAIOData::Read, false, false},
    };
    kpi::cPosixProcessEvents events;
    tWorks works;
    std::vector<kpi::cFDAIOData*> data;
    for (const cCase& c : cases) {
        kpi::cFDAIOData* d = nullptr;
        kstd::tSharedObject<kpi::cWork> work = ioWork(c.fd, c.mask, d);
        if (!c.started)
            work->stop();
        works.insert(works.end(), work);
        data.push_back(d);
    }
    works.insert(works.end(), kstd::tSharedObject<kpi::cWork>()); // an empty entry is passed over
    const kstd::cTime before;
    events.yield(0, works, 10000);
    EXPECT_LT(before.diff().toMSec(), 5000u) << "active descriptors end the wait";
    for (unsigned int i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(data[i]->isEvent(), cases[i].flagged);
    }
}

TEST(cPosixProcessEventsTest, HangUpOfThePeerCountsAsActivity) {
    kpi::cPosixProcessEvents events;
    tWorks works;
    kovtest::cSocketPair pair;
    kpi::cFDAIOData* data = nullptr;
    works.insert(works.end(), ioWork(pair.fd[0], kpi::cFDAIOData::Exception, data));
    close(pair.fd[1]);
    pair.fd[1] = -1;
    events.yield(0, works, 10000);
    EXPECT_TRUE(data->isEvent());
}

TEST(cPosixProcessEventsTest, WaitsTheGivenTimeAndEmitsFinished) {
    kpi::cPosixProcessEvents events;
    kovtest::cWorkTarget target;
    struct cCounter : krmi::cConnectable {
        piVoid slt() {
            ++count;
            return {};
        }
        int count = 0;
    } counter;
    events.sigFinished.connect(krmi::slotCall(counter, &cCounter::slt), 1);
    tWorks works;
    events.yield(0, works, 0);
    EXPECT_EQ(counter.count, 1);
    // A real timeout is the point here.
    const kstd::cTime before;
    events.yield(0, works, 20);
    EXPECT_GE(before.diff().toMSec(), 20u);
    EXPECT_EQ(counter.count, 2);
}

TEST(cPosixProcessEventsTest, QueueRunsAnIOWorkWhenThePeerWrites) {
    kpi::cWorkQueue queue;
    auto* events = new cRecordingPosixEvents;
    queue.setEvents(kstd::tAutoPtr<kpi::cAbstractProcessEvents>(events));
    kovtest::cSocketPair pair;
    ASSERT_GE(pair.fd[0], 0);
    kstd::tSharedObject<kpi::cWork> reader = queue.createJob();
    kovtest::cWorkTarget target;
    target.handle(*reader);
    int received = 0;
    target.action = [&] {
        while (pair.receive(0) && ++received < 1) {
        }
        reader->stop(); // one message is enough; without I/O works the queue does not wait
    };
    auto* data = new kpi::cFDAIOData;
    data->addFd(pair.fd[0], kpi::cFDAIOData::Read);
    reader->setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>(data));

    ASSERT_TRUE(pair.send(1));
    const kstd::cTime before;
    queue.process();
    EXPECT_LT(before.diff().toMSec(), 5000u) << "the write ends the wait at once";
    ASSERT_EQ(events->waits.size(), 1u);
    EXPECT_EQ(events->waits[0], 10000u) << "only I/O works: no timed polling";
    EXPECT_TRUE(data->isEvent());
    EXPECT_EQ(target.calls, 0);

    queue.process();
    EXPECT_EQ(target.calls, 1);
    EXPECT_EQ(received, 1);
    EXPECT_FALSE(data->isEvent());
    EXPECT_EQ(events->waits.size(), 1u);
}

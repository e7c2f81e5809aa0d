// Works on their own: planning by start and stop, the asynchronous-I/O data, the amuck
// count of direct action() calls, the error signals and the parent relation on destruction.
#include "../exceptiontext.h"
#include "kov_core/pi/cfdaiodata.h"
#include "kov_core/pi/clocaleventprocessor.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/pi/tparentwatch.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "worktesthelpers.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void throwRuntime(const char* text) {
    kucs::cLIMessage message;
    message << text;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace

TEST(cWorkTest, StartPlansTheWorkFromNow) {
    struct cCase {
        const char* what;
        unsigned int ms;
        kpi::cWork::Type type;
        kpi::cWork::Type expectedType;
        unsigned int expectedInterval;
    };
    const cCase cases[] = {
        {"single task due now", 0, kpi::cWork::SingleTask, kpi::cWork::SingleTask, 0},
        {"single task later keeps no interval", 300, kpi::cWork::SingleTask, kpi::cWork::SingleTask,
         0},
        {"periodic", 250, kpi::cWork::Periodic, kpi::cWork::Periodic, 250},
        {"I/O type gives a periodic work", 100, kpi::cWork::AsynchronousIO, kpi::cWork::Periodic,
         100},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        kpi::cWork work;
        const kstd::cTime before;
        work.start(c.ms, c.type);
        const kstd::cTime after;
        EXPECT_TRUE(work.isStarted());
        EXPECT_EQ(work.type(), c.expectedType);
        EXPECT_EQ(work.interval(), c.expectedInterval);
        EXPECT_FALSE(work.scheduledTime() < before);
        EXPECT_FALSE(work.scheduledTime() > after);
        EXPECT_EQ(work.plannedTime().get(), work.scheduledTime().get() + c.ms * 1000ull);
        EXPECT_EQ(work.statistic().numStarted(), 1u);
    }
}

TEST(cWorkTest, StartWithoutArgumentsReusesTypeAndInterval) {
    kpi::cWork fresh;
    fresh.start();
    EXPECT_EQ(fresh.type(), kpi::cWork::SingleTask);
    EXPECT_EQ(fresh.plannedTime(), fresh.scheduledTime()) << "a fresh work is due at once";

    kpi::cWork periodic;
    periodic.start(40, kpi::cWork::Periodic);
    periodic.stop();
    EXPECT_FALSE(periodic.isStarted());
    periodic.start();
    EXPECT_TRUE(periodic.isStarted());
    EXPECT_EQ(periodic.type(), kpi::cWork::Periodic);
    EXPECT_EQ(periodic.plannedTime().get(), periodic.scheduledTime().get() + 40000u);
}

TEST(cWorkTest, KeepFollowsTheType) {
    kpi::cWork work;
    EXPECT_FALSE(work.isKeep());
    work.start(5, kpi::cWork::Periodic);
    EXPECT_TRUE(work.isKeep());
    work.start(5, kpi::cWork::SingleTask);
    EXPECT_FALSE(work.isKeep());
    work.setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>(new kpi::cFDAIOData));
    EXPECT_TRUE(work.isKeep());
}

TEST(cWorkTest, PlanChangesEmitTheChangeSignal) {
    kpi::cWork work;
    kovtest::cWorkTarget target;
    std::vector<kpi::cWork*> seen;
    struct cListener : krmi::cConnectable {
        std::vector<kpi::cWork*>* seen;
        piVoid slt(kpi::cWork* w) {
            seen->push_back(w);
            return {};
        }
    } listener;
    listener.seen = &seen;
    work.sigChanged.connect(krmi::slotCall(listener, &cListener::slt), 1);
    work.start(0, kpi::cWork::SingleTask);
    work.start();
    work.stop();
    work.setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>());
    work.setName("renamed"); // not a plan change
    ASSERT_EQ(seen.size(), 4u);
    for (kpi::cWork* w : seen)
        EXPECT_EQ(w, &work);
}

TEST(cWorkTest, AIODataDecidesTheStartedFlag) {
    kpi::cWork work;
    work.setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>());
    EXPECT_EQ(work.type(), kpi::cWork::AsynchronousIO);
    EXPECT_FALSE(work.isStarted()) << "null data on a work without data keeps the flag";
    EXPECT_EQ(work.hasAIOData(), nullptr);

    kpi::cWork started;
    started.start(10, kpi::cWork::SingleTask);
    started.setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>());
    EXPECT_TRUE(started.isStarted());

    auto* data = new kpi::cFDAIOData;
    work.setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>(data));
    EXPECT_TRUE(work.isStarted());
    EXPECT_EQ(work.hasAIOData(), data);
    EXPECT_EQ(&work.aioData(), data);

    work.setAIOData(kstd::tAutoPtr<kpi::cAbstractAIOData>());
    EXPECT_FALSE(work.isStarted()) << "null data replacing data stops the work";
    EXPECT_EQ(work.type(), kpi::cWork::AsynchronousIO);
}

TEST(cWorkTest, AIODataWithoutDataIsABug) {
    kpi::cWork work;
    try {
        (void)work.aioData();
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Work does not own asynchronous I/O data!");
    }
    const kpi::cWork& constWork = work;
    EXPECT_THROW((void)constWork.aioData(), kstd::cBugException);
}

TEST(cWorkTest, ActionRunsTheSlotsAndCountsTriggers) {
    kpi::cWork work;
    kovtest::cWorkTarget target;
    work.action(); // no slot connected: no error
    target.handle(work);
    work.action();
    EXPECT_EQ(target.calls, 1);
    EXPECT_EQ(work.statistic().numTriggered(), 2u);
    work();
    EXPECT_EQ(target.calls, 2);
    EXPECT_EQ(work.statistic().numTriggered(), 2u) << "operator() bypasses the statistics";
}

TEST(cWorkTest, ThreeDelegatedFailuresInARowMakeTheWorkAmuck) {
    struct cCase {
        const char* what;
        bool delegate;
        bool handler;
        bool amuckAfterThree;
    };
    const cCase cases[] = {
        {"handled failures", true, true, true},
        {"unhandled failures", true, false, true},
        {"delegation off", false, true, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        kpi::cWork work;
        work.setDelegateExceptions(c.delegate);
        kovtest::cWorkTarget target;
        target.handle(work, c.handler);
        bool fail = true;
        target.action = [&fail] {
            if (fail)
                throwRuntime("broken");
        };
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(work.isAmuck());
            const bool handled = c.delegate && c.handler;
            if (handled)
                EXPECT_NO_THROW(work.action());
            else
                EXPECT_THROW(work.action(), kstd::cRuntimeException);
        }
        EXPECT_EQ(work.isAmuck(), c.amuckAfterThree);
        fail = false;
        work.action();
        EXPECT_FALSE(work.isAmuck()) << "a good run clears the count";
    }
}

TEST(cWorkTest, ARestartClearsTheAmuckCount) {
    kpi::cWork work;
    kovtest::cWorkTarget target;
    target.handle(work, true);
    target.action = [] { throwRuntime("broken"); };
    for (int i = 0; i < 3; ++i)
        work.action();
    ASSERT_TRUE(work.isAmuck());
    work.start(1000, kpi::cWork::SingleTask);
    EXPECT_FALSE(work.isAmuck());
}

TEST(cWorkTest, OwnHandlerGetsTheErrorWithTheFlagFalse) {
    kpi::cWork work;
    work.setName("reader");
    kovtest::cWorkTarget target;
    target.handle(work, true);
    target.action = [] { throwRuntime("$KTR$read failed"); };
    work.action();
    target.action = [] { throw std::runtime_error("not a system exception"); };
    work.action();
    ASSERT_EQ(target.errors.size(), 2u);
    EXPECT_EQ(target.errors[0].text, "read failed");
    EXPECT_FALSE(target.errors[0].fromDescendant);
    EXPECT_EQ(target.errors[1].text, "Error performing work reader!");
}

TEST(cWorkTest, NameIsEmptyUntilSetAndTakesEveryForm) {
    kpi::cWork work;
    kpi::cWork other;
    EXPECT_TRUE(work.name().empty());
    EXPECT_TRUE(kpi::cWork().name().empty());

    work.setName("first");
    EXPECT_EQ(work.name(), "first");
    EXPECT_TRUE(other.name().empty());
    const kstd::cAsciiString kept("copied");
    work.setName(kept);
    EXPECT_EQ(work.name(), "copied");
    EXPECT_EQ(kept, "copied");
    work.setName(kstd::cAsciiString("moved"));
    EXPECT_EQ(work.name(), "moved");
    work.setName(static_cast<const char*>(nullptr));
    EXPECT_TRUE(work.name().empty());
    other.setName(kstd::cAsciiString("taken"));
    EXPECT_EQ(other.name(), "taken");
    other.setName(static_cast<const char*>(nullptr));
    EXPECT_TRUE(other.name().empty());

    // Short texts stay in the work until asked for; every length around that limit, each
    // replacing a name of another length and form.
    const std::string longest(64, 'x');
    for (std::size_t length = 0; length <= longest.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string text = longest.substr(0, length) + "!";
        kpi::cWork named;
        named.setName(text.c_str());
        EXPECT_EQ(named.name(), text.c_str());
        EXPECT_EQ(named.name(), text.c_str()) << "asked twice";
        named.setName(kstd::cAsciiString("replaced"));
        named.setName(text.c_str());
        named.setName(longest.substr(0, 64 - length).c_str());
        EXPECT_EQ(named.name(), longest.substr(0, 64 - length).c_str());
    }
}

TEST(cWorkTest, UnhandledForeignExceptionLeavesUnchanged) {
    kpi::cWork work;
    kovtest::cWorkTarget target;
    target.handle(work);
    target.action = [] { throw std::runtime_error("plain"); };
    EXPECT_THROW(work.action(), std::runtime_error);
}

TEST(cWorkTest, SignalsAreCreatedOnceAndDestroyedSignalFires) {
    kovtest::cWorkTarget target;
    const kpi::cWork* address = nullptr;
    {
        kpi::cWork work;
        address = &work;
        EXPECT_EQ(&work.sigDestroyed(), &work.sigDestroyed());
        EXPECT_EQ(&work.sigActionError(), &work.sigActionError());
        work.sigDestroyed().connect(krmi::slotCall(target, &kovtest::cWorkTarget::sltDestroyed), 1);
    }
    ASSERT_EQ(target.destroyed.size(), 1u);
    EXPECT_EQ(target.destroyed[0], address);
}

TEST(cWorkTest, DestroyedWorkHandsItsChildrenToItsParent) {
    // Parents are set by the queue: a work created during another's action is its child.
    kpi::cWorkQueue queue;
    queue.setEvents(kstd::tAutoPtr<kpi::cAbstractProcessEvents>(new kovtest::cRecordingEvents));
    kstd::tSharedObject<kpi::cWork> top = queue.createJob();
    kstd::tSharedObject<kpi::cWork> middle;
    kstd::tSharedObject<kpi::cWork> leaf;
    kovtest::cWorkTarget topTarget;
    kovtest::cWorkTarget middleTarget;
    topTarget.handle(*top);
    topTarget.action = [&] {
        middle = queue.createJob();
        middleTarget.handle(*middle);
        middle->start(0, kpi::cWork::SingleTask);
    };
    middleTarget.action = [&] { leaf = queue.createJob(); };
    top->start(0, kpi::cWork::SingleTask);
    kovtest::processUntil(queue, [&] { return !leaf.null(); });
    ASSERT_FALSE(leaf.null());
    EXPECT_EQ(middle->parent(), top.get());
    EXPECT_EQ(leaf->parent(), middle.get());

    middle = kstd::tSharedObject<kpi::cWork>(); // the queue dropped it after its run
    EXPECT_EQ(leaf->parent(), top.get());
    top = kstd::tSharedObject<kpi::cWork>();
    EXPECT_EQ(leaf->parent(), nullptr);
}

TEST(tParentWatchTest, DetachMovesChildrenToTheEndOfTheParentsList) {
    int objects[5] = {};
    kstd::tParentWatch<int> grand(&objects[0]);
    kstd::tParentWatch<int> other(&objects[1]);
    auto middle = std::make_unique<kstd::tParentWatch<int>>(&objects[2]);
    kstd::tParentWatch<int> first(&objects[3]);
    kstd::tParentWatch<int> second(&objects[4]);
    middle->setParent(&grand);
    other.setParent(&grand);
    first.setParent(middle.get());
    second.setParent(middle.get());
    middle.reset();

    std::vector<kstd::tParentWatch<int>*> order;
    for (auto it = grand.children().begin(); !(it == grand.children().end()); ++it)
        order.push_back(*it);
    const std::vector<kstd::tParentWatch<int>*> expected = {&other, &first, &second};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(first.parent(), &objects[0]);

    second.setParent(&first);
    EXPECT_EQ(second.parent(), &objects[3]);
    first.setParent(&second); // would close a cycle: ignored
    EXPECT_EQ(first.parent(), &objects[0]);
    first.setParent(&first);
    EXPECT_EQ(first.parent(), &objects[0]);
    grand.detach();
    EXPECT_EQ(other.parent(), nullptr);
    EXPECT_EQ(first.parent(), nullptr);
    EXPECT_EQ(second.parent(), &objects[3]);
}

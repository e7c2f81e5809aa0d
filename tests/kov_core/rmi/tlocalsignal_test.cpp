// Emission and connection rules of the local signals: unconnected behaviour, order and
// connect modes, changes of the list while slots run, nesting, exceptions, results.
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "signaltesthelpers.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using kovtest::cCaptureDebugOut;
using kovtest::cReceiver;
using Log = std::vector<std::string>;
using tSignal = krmi::localSignal0<piVoid>;
using tSlot = krmi::cDirectLocalSlotCall0<cReceiver, piVoid>;

namespace {

constexpr const char* cNestingReport = ">>>>>>>>> delete this situation in signal!";

/// Three receivers "a", "b", "c" appended in that order to one signal.
class cThreeSlotsTest : public ::testing::Test {
protected:
    cThreeSlotsTest() {
        for (cReceiver* r : {&a, &b, &c})
            signal.connect(tSlot(*r, &cReceiver::slt), 1);
    }

    Log log;
    cReceiver a{"a", log};
    cReceiver b{"b", log};
    cReceiver c{"c", log};
    tSignal signal;
};

} // namespace

TEST(tLocalSignalTest, UnconnectedEmissionFollowsInvocationBehavior) {
    tSignal signal;
    EXPECT_FALSE(signal.isConnected());
    EXPECT_EQ(signal.invocationBehavior(), krmi::cAbstractSignal::ThrowIfUnconnected);
    EXPECT_THROW(signal(), krmi::cUnconnectedSignalException);

    signal.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    EXPECT_NO_THROW(signal());

    // The throwing emission left no nesting behind: destruction reports nothing.
    cCaptureDebugOut capture;
    {
        tSignal other;
        EXPECT_THROW(other(), krmi::cUnconnectedSignalException);
    }
    EXPECT_FALSE(capture.contains(cNestingReport));
}

TEST(tLocalSignalTest, ConnectModeOneAppendsAndEveryOtherModePutsFirst) {
    Log log;
    cReceiver a("a", log), b("b", log), c("c", log), d("d", log);
    tSignal signal;
    signal.connect(tSlot(a, &cReceiver::slt), 1);
    signal.connect(tSlot(b, &cReceiver::slt), 1);
    signal.connect(tSlot(c, &cReceiver::slt), 0);
    signal.connect(tSlot(d, &cReceiver::slt), 7);
    signal.connect(tSlot(a, &cReceiver::slt), 1); // a second, separate connection
    EXPECT_TRUE(signal.isConnected());

    signal();
    EXPECT_EQ(log, (Log{"d", "c", "a", "b", "a"}));
    log.clear();
    signal();
    EXPECT_EQ(log, (Log{"d", "c", "a", "b", "a"}));
}

TEST(tLocalSignalTest, ArgumentsReachEverySlotCall) {
    Log log;
    cReceiver a("a", log), b("b", log);
    krmi::localSignal2<piVoid, int, const std::string&> texts;
    texts.connect(krmi::slotCall(a, &cReceiver::sltText), 1);
    texts.connect(krmi::slotCall(b, &cReceiver::sltText), 1);
    texts(7, "x");
    EXPECT_EQ(log, (Log{"a:7:x", "b:7:x"}));

    // A non-const reference reaches each slot call as the same object.
    a.weight = 2;
    b.weight = 5;
    krmi::localSignal1<piVoid, int&> adder;
    using tAdd = krmi::cDirectLocalSlotCall1<cReceiver, piVoid, int&>;
    adder.connect(tAdd(a, &cReceiver::sltAdd), 1);
    adder.connect(tAdd(b, &cReceiver::sltAdd), 1);
    int total = 10;
    adder(total);
    EXPECT_EQ(total, 17);
}

TEST(tLocalSignalTest, SevenArgumentsArePassedInOrder) {
    struct cSink : krmi::cConnectable {
        piVoid slt(int a1, char a2, long a3, const std::string& a4, double a5, bool a6,
                   unsigned a7) {
            seen = std::to_string(a1) + a2 + std::to_string(a3) + a4 + std::to_string(a5) +
                   (a6 ? "T" : "F") + std::to_string(a7);
            return {};
        }
        std::string seen;
    } sink;
    krmi::localSignal7<piVoid, int, char, long, const std::string&, double, bool, unsigned> signal;
    signal.connect(krmi::slotCall(sink, &cSink::slt), 1);
    signal(1, 'b', 3L, "d", 5.5, true, 7u);
    EXPECT_EQ(sink.seen, "1b3d5.500000T7");
}

TEST(tLocalSignalTest, ResultIsThatOfTheLastSlotCallCalled) {
    Log log;
    cReceiver a("a", log), b("b", log);
    using tTwice = krmi::cDirectLocalSlotCall1<cReceiver, int, int>;
    krmi::localSignal1<int, int> signal;
    signal.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    EXPECT_EQ(signal(4), 0); // nothing called: a default value
    signal.connect(tTwice(a, &cReceiver::sltTwice), 1);
    EXPECT_EQ(signal(4), 8);
    signal.connect(tTwice(b, &cReceiver::sltTwice), 1);
    EXPECT_EQ(signal(5), 10);
    EXPECT_EQ(log, (Log{"a", "a", "b"}));
}

TEST_F(cThreeSlotsTest, SlotDisconnectingItsOwnObjectLeavesTheOthersToRunOnce) {
    for (cReceiver* self : {&a, &b, &c}) {
        SCOPED_TRACE(testing::Message() << "disconnecting slot at " << (self - &a));
        tSignal local;
        for (cReceiver* r : {&a, &b, &c})
            local.connect(tSlot(*r, &cReceiver::slt), 1);
        self->action = [&local, self] { local.disconnect(*self); };
        log.clear();
        local();
        EXPECT_EQ(log, (Log{"a", "b", "c"}));
        self->action = nullptr;
        log.clear();
        local();
        EXPECT_EQ(log.size(), 2u);
    }
}

TEST_F(cThreeSlotsTest, SlotDestroyingAnotherObjectSkipsItsSlotCall) {
    auto d = std::make_unique<cReceiver>("d", log);
    signal.connect(tSlot(*d, &cReceiver::slt), 0); // d, a, b, c
    a.action = [&d] { d.reset(); };                // d already ran
    b.action = [&] { c.detachAllSignals(); };
    signal();
    EXPECT_EQ(log, (Log{"d", "a", "b"}));
    log.clear();
    signal();
    EXPECT_EQ(log, (Log{"a", "b"}));
}

TEST_F(cThreeSlotsTest, SlotCallAppendedDuringTheEmissionIsCalledInIt) {
    Log more;
    cReceiver d("d", more);
    b.action = [&] { signal.connect(tSlot(d, &cReceiver::slt), 1); };
    signal();
    EXPECT_EQ(log, (Log{"a", "b", "c"}));
    EXPECT_EQ(more, (Log{"d"}));
}

TEST(tLocalSignalTest, SlotCallsAppendedPastTheCapacityAreCalledInTheEmission) {
    // Two slot calls fill the list; three more make it move twice while the walk runs.
    struct Row {
        const char* name;
        int appender;
    } rows[] = {{"first appends", 0}, {"last appends", 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Log log;
        std::vector<std::unique_ptr<cReceiver>> r;
        for (const char* name : {"a", "b", "c", "d", "e"})
            r.push_back(std::make_unique<cReceiver>(name, log));
        tSignal signal;
        signal.connect(tSlot(*r[0], &cReceiver::slt), 1);
        signal.connect(tSlot(*r[1], &cReceiver::slt), 1);
        bool appended = false;
        r[row.appender]->action = [&] {
            if (appended)
                return;
            appended = true;
            for (int i = 2; i < 5; ++i)
                signal.connect(tSlot(*r[i], &cReceiver::slt), 1);
        };
        signal();
        EXPECT_EQ(log, (Log{"a", "b", "c", "d", "e"}));
    }
}

TEST(tLocalSignalTest, SlotCallOfANestedSingleEmissionIsPassedOverByTheWalk) {
    // a leaves and emits again: the one slot call left, b, runs in the nested emission and
    // the walk around it, where b has moved to a's place, does not call it again.
    Log log;
    cReceiver a("a", log), b("b", log);
    tSignal signal;
    signal.connect(tSlot(a, &cReceiver::slt), 1);
    signal.connect(tSlot(b, &cReceiver::slt), 1);
    a.action = [&] {
        signal.disconnect(a);
        signal();
    };
    signal();
    EXPECT_EQ(log, (Log{"a", "b"}));
    signal();
    EXPECT_EQ(log, (Log{"a", "b", "b"}));
}

TEST_F(cThreeSlotsTest, SlotCallPutFirstDuringTheEmissionWaitsForTheNext) {
    Log more;
    cReceiver d("d", more);
    c.action = [&] {
        signal.connect(tSlot(d, &cReceiver::slt), 0);
        c.action = nullptr;
    };
    signal();
    EXPECT_EQ(log, (Log{"a", "b", "c"}));
    EXPECT_TRUE(more.empty());
    signal();
    EXPECT_EQ(more, (Log{"d"}));
}

TEST(tLocalSignalTest, ChangesBySingleSlotCallTakeEffectAtTheNextEmission) {
    Log log;
    cReceiver a("a", log), b("b", log);
    tSignal signal;
    signal.connect(tSlot(a, &cReceiver::slt), 1);
    a.action = [&] {
        signal.connect(tSlot(b, &cReceiver::slt), 1);
        a.action = nullptr;
    };
    signal();
    EXPECT_EQ(log, (Log{"a"}));
    signal();
    EXPECT_EQ(log, (Log{"a", "a", "b"}));
}

TEST_F(cThreeSlotsTest, NestedEmissionCallsEachOnceAndTheOuterOneNothingFurther) {
    int depth = 0;
    b.action = [&] {
        if (depth++ == 0)
            signal();
    };
    signal();
    EXPECT_EQ(log, (Log{"a", "b", "a", "b", "c"}));
}

namespace {
/// A signal whose emission numbering can be moved to its end.
class cNumberedSignal : public tSignal {
public:
    using tSignal::cLastEmissionNumber;
    using tSignal::setEmissionCount;
};
} // namespace

TEST(tLocalSignalTest, EachSlotCallRunsOncePerEmissionAcrossTheNumberingEnd) {
    struct Row {
        const char* name;
        std::uint16_t count;
    } rows[] = {{"fresh numbering", 0},
                {"outer emission takes the last number", cNumberedSignal::cLastEmissionNumber - 1},
                {"inner emission takes the last number", cNumberedSignal::cLastEmissionNumber - 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Log log;
        cReceiver a("a", log), b("b", log), c("c", log);
        cNumberedSignal signal;
        for (cReceiver* r : {&a, &b, &c})
            signal.connect(tSlot(*r, &cReceiver::slt), 1);
        signal.setEmissionCount(row.count);
        // b emits again; there a fails, so the inner emission ends early. The outer one
        // passes over a and b, which it called, and still calls c.
        int depth = 0;
        a.action = [&depth] {
            if (depth == 1)
                throw std::runtime_error("inner");
        };
        b.action = [&] {
            if (depth != 0)
                return;
            depth = 1;
            EXPECT_THROW(signal(), std::runtime_error);
            depth = 2;
        };
        signal();
        EXPECT_EQ(log, (Log{"a", "b", "a", "c"}));
        log.clear();
        for (int i = 0; i < 3; ++i)
            signal();
        EXPECT_EQ(log, (Log{"a", "b", "c", "a", "b", "c", "a", "b", "c"}));
    }
}

TEST_F(cThreeSlotsTest, ExceptionFromSlotLeavesTheEmission) {
    b.action = [] { throw std::runtime_error("slot failed"); };
    EXPECT_THROW(signal(), std::runtime_error);
    EXPECT_EQ(log, (Log{"a", "b"}));

    b.action = nullptr;
    log.clear();
    signal();
    EXPECT_EQ(log, (Log{"a", "b", "c"}));
}

TEST(tLocalSignalTest, ExceptionFromSlotRestoresTheNestingCount) {
    struct Row {
        const char* name;
        unsigned int slots;
    } rows[] = {{"one slot call", 1}, {"three slot calls", 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Log log;
        cReceiver r("r", log);
        r.action = [] { throw std::runtime_error("slot failed"); };
        cCaptureDebugOut capture;
        {
            tSignal signal;
            for (unsigned int i = 0; i < row.slots; ++i)
                signal.connect(tSlot(r, &cReceiver::slt), 1);
            EXPECT_THROW(signal(), std::runtime_error);
            EXPECT_THROW(signal(), std::runtime_error);
        }
        EXPECT_FALSE(capture.contains(cNestingReport)) << capture.text;
    }
}

TEST(tLocalSignalTest, SlotDestroyingItsSignalIsReportedAndEndsTheEmission) {
    struct Row {
        const char* name;
        unsigned int slots;
        unsigned int destroyer;
    } rows[] = {{"single slot call", 1, 0}, {"middle of three", 3, 1}, {"last of three", 3, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Log log;
        std::vector<std::unique_ptr<cReceiver>> receivers;
        auto signal = std::make_unique<tSignal>();
        for (unsigned int i = 0; i < row.slots; ++i) {
            receivers.push_back(std::make_unique<cReceiver>(std::to_string(i), log));
            signal->connect(tSlot(*receivers.back(), &cReceiver::slt), 1);
        }
        receivers[row.destroyer]->action = [&signal] { signal.reset(); };
        cCaptureDebugOut capture;
        (*signal)();
        EXPECT_EQ(signal, nullptr);
        EXPECT_EQ(log.size(), row.destroyer + 1);
        EXPECT_TRUE(capture.contains(cNestingReport)) << capture.text;
    }
}

TEST(tLocalSignalTest, DisconnectRemovesEverySlotCallOfTheObjectOnly) {
    Log log;
    cReceiver a("a", log), b("b", log);
    tSignal signal;
    signal.connect(tSlot(a, &cReceiver::slt), 1);
    signal.connect(tSlot(b, &cReceiver::slt), 1);
    signal.connect(tSlot(a, &cReceiver::slt), 1);
    EXPECT_TRUE(signal.disconnect(a));
    EXPECT_FALSE(signal.disconnect(a));
    signal();
    EXPECT_EQ(log, (Log{"b"}));
    EXPECT_TRUE(signal.notifyConnectableDestroyed(b));
    EXPECT_FALSE(signal.isConnected());
}

TEST(tLocalSignalTest, OrderHoldsWhileTheListGrowsFromOneAndShrinksBack) {
    Log log;
    std::vector<std::unique_ptr<cReceiver>> r;
    for (int i = 0; i < 9; ++i)
        r.push_back(std::make_unique<cReceiver>(std::to_string(i), log));
    tSignal signal;
    Log expected;
    // Even ones go first, odd ones last: the list passes every capacity step.
    for (int i = 0; i < 9; ++i) {
        const bool append = i % 2 == 1;
        signal.connect(tSlot(*r[i], &cReceiver::slt), append ? 1 : 0);
        expected.insert(append ? expected.end() : expected.begin(), std::to_string(i));
        signal();
        EXPECT_EQ(log, expected) << "after connecting " << i;
        log.clear();
    }
    for (int i = 0; i < 9; ++i) {
        if (i != 3) {
            EXPECT_TRUE(signal.disconnect(*r[i]));
        }
    }
    signal();
    EXPECT_EQ(log, (Log{"3"}));
    log.clear();
    // From one slot call it grows again, both ways.
    signal.connect(tSlot(*r[5], &cReceiver::slt), 0);
    signal.connect(tSlot(*r[6], &cReceiver::slt), 1);
    signal();
    EXPECT_EQ(log, (Log{"5", "3", "6"}));
    log.clear();
    // A receiver destroyed while it is the only one leaves the signal empty.
    EXPECT_TRUE(signal.disconnect(*r[5]));
    EXPECT_TRUE(signal.disconnect(*r[6]));
    r[3].reset();
    EXPECT_FALSE(signal.isConnected());
    signal.connect(tSlot(*r[1], &cReceiver::slt), 0);
    signal();
    EXPECT_EQ(log, (Log{"1"}));
}

// Objects destroyed between emissions, in scrambled order: some with two slot calls, some
// put first. The slot calls left run in their order, compared with a plain list.
TEST(tLocalSignalTest, DestroyedObjectsLeaveTheOthersInOrder) {
    constexpr int cReceivers = 23;
    Log log;
    std::vector<std::unique_ptr<cReceiver>> r;
    for (int i = 0; i < cReceivers; ++i)
        r.push_back(std::make_unique<cReceiver>(std::to_string(i), log));
    tSignal signal;
    Log model;
    for (int i = 0; i < cReceivers; ++i)
        for (int copy = 0; copy < (i % 5 == 0 ? 2 : 1); ++copy) {
            const bool first = (i + copy) % 3 == 0;
            signal.connect(tSlot(*r[i], &cReceiver::slt), first ? 0 : 1);
            model.insert(first ? model.begin() : model.end(), std::to_string(i));
        }
    for (int k = 0; k < cReceivers; ++k) {
        const int gone = (7 * k + 4) % cReceivers;
        SCOPED_TRACE(gone);
        r[gone].reset();
        std::erase(model, std::to_string(gone));
        if (k == cReceivers / 2) { // connected among the gaps
            signal.connect(tSlot(*r[(7 * (k + 1) + 4) % cReceivers], &cReceiver::slt), 0);
            model.insert(model.begin(), std::to_string((7 * (k + 1) + 4) % cReceivers));
        }
        EXPECT_EQ(signal.isConnected(), !model.empty());
        log.clear();
        signal.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
        signal();
        EXPECT_EQ(log, model);
    }
}

TEST(tLocalSignalTest, SlotCallWhoseTestThrowsIsRemovedWithTheOthers) {
    // Says it acts on nobody it is asked about, by throwing.
    class cFaultySlotCall : public krmi::cAbstractSlotCall0<piVoid> {
    public:
        cFaultySlotCall(krmi::cConnectable& owner, krmi::cAbstractSignal* signal)
            : krmi::cAbstractSlotCall0<piVoid>(owner, signal) {}
        bool matchSlotOfObject(const krmi::cConnectable*) const override {
            throw std::runtime_error("cannot tell");
        }
        piVoid operator()() override { return {}; }
        piVoid callByReference(ksa::cReferenceFrame&) const override { return {}; }
        kstd::tAutoPtr<krmi::cAbstractSlotCall0<piVoid>>
        clone(krmi::cAbstractSignal* signal) const override {
            return kstd::tAutoPtr<krmi::cAbstractSlotCall0<piVoid>>(
                new cFaultySlotCall(assignedObject(), signal));
        }
    };
    Log log;
    cReceiver a("a", log), other("other", log);
    tSignal signal;
    signal.connect(tSlot(a, &cReceiver::slt), 1);
    signal.connect(cFaultySlotCall(other, nullptr), 1);
    signal.connect(tSlot(a, &cReceiver::slt), 1);
    cCaptureDebugOut capture;
    EXPECT_TRUE(signal.disconnect(a));
    EXPECT_FALSE(signal.isConnected());
    EXPECT_TRUE(capture.contains("Exception while testing a slot call")) << capture.text;
}

TEST(tLocalSignalTest, EmissionFromASlotCallThatGoesPassesOverTheRemovedEntries) {
    // When its bound copy goes, it runs whenGone (the list holds a null entry meanwhile).
    class cGoingSlotCall : public krmi::cAbstractSlotCall0<piVoid> {
    public:
        cGoingSlotCall(krmi::cConnectable& owner, krmi::cAbstractSignal* signal,
                       const std::function<void()>& whenGone)
            : krmi::cAbstractSlotCall0<piVoid>(owner, signal), mWhenGone(whenGone),
              mBound(signal != nullptr) {}
        ~cGoingSlotCall() override {
            if (mBound && mWhenGone)
                mWhenGone();
        }
        piVoid operator()() override { return {}; }
        piVoid callByReference(ksa::cReferenceFrame&) const override { return {}; }
        kstd::tAutoPtr<krmi::cAbstractSlotCall0<piVoid>>
        clone(krmi::cAbstractSignal* signal) const override {
            return kstd::tAutoPtr<krmi::cAbstractSlotCall0<piVoid>>(
                new cGoingSlotCall(assignedObject(), signal, mWhenGone));
        }

    private:
        const std::function<void()>& mWhenGone;
        bool mBound;
    };
    for (unsigned int position : {0u, 1u, 2u}) {
        SCOPED_TRACE(position);
        Log log;
        cReceiver a("a", log), b("b", log), going("going", log);
        std::function<void()> whenGone;
        tSignal signal;
        Log expected;
        for (unsigned int i = 0; i < 3; ++i) {
            if (i == position) {
                signal.connect(cGoingSlotCall(going, nullptr, whenGone), 1);
                continue;
            }
            signal.connect(tSlot(i < position ? a : b, &cReceiver::slt), 1);
            expected.push_back(i < position ? "a" : "b");
        }
        whenGone = [&] { signal(); };
        EXPECT_TRUE(signal.disconnect(going));
        whenGone = nullptr;
        EXPECT_EQ(log, expected);
        log.clear();
        signal();
        EXPECT_EQ(log, expected);
    }
}

TEST(tLocalSignalTest, EmissionFromTheOnlySlotCallWhileItGoesCallsNothing) {
    // Its destruction emits again: the list still counts one entry, which is null by then.
    class cGoingSlotCall : public krmi::cAbstractSlotCall0<piVoid> {
    public:
        cGoingSlotCall(krmi::cConnectable& owner, krmi::cAbstractSignal* signal,
                       const std::function<void()>& whenGone, int& calls)
            : krmi::cAbstractSlotCall0<piVoid>(owner, signal), mWhenGone(whenGone),
              mCalls(calls), mBound(signal != nullptr) {}
        ~cGoingSlotCall() override {
            if (mBound && mWhenGone)
                mWhenGone();
        }
        piVoid operator()() override {
            ++mCalls;
            return {};
        }
        piVoid callByReference(ksa::cReferenceFrame&) const override { return {}; }
        kstd::tAutoPtr<krmi::cAbstractSlotCall0<piVoid>>
        clone(krmi::cAbstractSignal* signal) const override {
            return kstd::tAutoPtr<krmi::cAbstractSlotCall0<piVoid>>(
                new cGoingSlotCall(assignedObject(), signal, mWhenGone, mCalls));
        }

    private:
        const std::function<void()>& mWhenGone;
        int& mCalls;
        bool mBound;
    };
    Log log;
    cReceiver going("going", log);
    std::function<void()> whenGone;
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        int calls = 0;
        tSignal signal;
        signal.connect(cGoingSlotCall(going, nullptr, whenGone, calls), 1);
        // The plain emission and the held one (which falls back to the packed walk).
        whenGone = way == 0 ? std::function<void()>([&] { signal(); })
                            : std::function<void()>([&] { signal.emitHeld(); });
        EXPECT_TRUE(signal.disconnect(going));
        whenGone = nullptr;
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(signal.isConnected());
    }
}

TEST(tLocalSignalTest, ConnectByNameIsRefused) {
    Log log;
    cReceiver a("a", log);
    tSignal signal;
    try {
        signal.connect(a, "slt", krmi::cAbstractSignal::Resolving);
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::messageText(e),
                  "Indirect connections not possible with explicit local signals!");
    }
    EXPECT_FALSE(signal.isConnected());
}

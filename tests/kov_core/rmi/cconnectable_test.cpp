// A connectable keeps track of the signals that hold slot calls on it and detaches itself
// from all of them when it goes; signals that go first leave no trace in it.
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "signaltesthelpers.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

using kovtest::cReceiver;
using kovtest::cRecordingSignal;
using Log = std::vector<std::string>;
using tSignal = krmi::localSignal0<piVoid>;
using tSlot = krmi::cDirectLocalSlotCall0<cReceiver, piVoid>;

TEST(cConnectableTest, DestructionDetachesItFromEverySignal) {
    Log log;
    cReceiver stays("stays", log);
    auto goes = std::make_unique<cReceiver>("goes", log);
    tSignal first, second, third;
    first.connect(tSlot(*goes, &cReceiver::slt), 1);
    first.connect(tSlot(stays, &cReceiver::slt), 1);
    first.connect(tSlot(*goes, &cReceiver::slt), 1);
    second.connect(tSlot(*goes, &cReceiver::slt), 1);
    third.connect(tSlot(stays, &cReceiver::slt), 1);
    third.connect(tSlot(*goes, &cReceiver::slt), 0);

    goes.reset();
    EXPECT_FALSE(second.isConnected());
    first();
    third();
    EXPECT_EQ(log, (Log{"stays", "stays"}));
}

// The going object's slot call on one signal, when deleted, disconnects the object from
// another signal: the walk over its attachments must not reach that slot call again.
TEST(cConnectableTest, SlotCallGoingDuringDetachTakesAnotherOfTheObjectAlong) {
    class cGoingSlotCall : public krmi::cAbstractSlotCall0<piVoid> {
    public:
        cGoingSlotCall(krmi::cConnectable& owner, krmi::cAbstractSignal* signal,
                       std::function<void()> whenGone)
            : krmi::cAbstractSlotCall0<piVoid>(owner, signal), mWhenGone(std::move(whenGone)),
              mBound(signal != nullptr) {}
        ~cGoingSlotCall() override {
            if (mBound)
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
        std::function<void()> mWhenGone;
        bool mBound;
    };
    Log log;
    cReceiver stays("stays", log);
    auto goes = std::make_unique<cReceiver>("goes", log);
    cReceiver* const going = goes.get();
    tSignal first, second, third;
    first.connect(cGoingSlotCall(*goes, nullptr, [&] { second.disconnect(*going); }), 1);
    first.connect(tSlot(stays, &cReceiver::slt), 1);
    for (tSignal* s : {&second, &third}) {
        s->connect(tSlot(*goes, &cReceiver::slt), 1);
        s->connect(tSlot(stays, &cReceiver::slt), 1);
        s->connect(tSlot(*goes, &cReceiver::slt), 1);
    }

    goes.reset();
    for (tSignal* s : {&first, &second, &third})
        (*s)();
    EXPECT_EQ(log, (Log{"stays", "stays", "stays"}));
}

TEST(cConnectableTest, SignalDestroyedFirstIsNotNotifiedLater) {
    Log log;
    cRecordingSignal stays;
    auto receiver = std::make_unique<cReceiver>("r", log);
    {
        tSignal goes;
        goes.connect(tSlot(*receiver, &cReceiver::slt), 1);
        goes.connect(tSlot(*receiver, &cReceiver::slt), 1);
        receiver->notifySignalAttached(stays);
    }
    const krmi::cConnectable* const address = receiver.get();
    receiver.reset(); // would touch the destroyed signal if it were still attached
    EXPECT_EQ(stays.destroyed, (std::vector<const krmi::cConnectable*>{address}));
}

TEST(cConnectableTest, DetachAllSignalsNotifiesInListOrderAndEmptiesTheList) {
    Log log;
    cReceiver r("r", log);
    std::vector<const krmi::cAbstractSignal*> order;
    cRecordingSignal s1, s2, s3;
    for (cRecordingSignal* s : {&s1, &s2, &s3})
        s->order = &order;
    for (cRecordingSignal* s : {&s1, &s2, &s3, &s1, &s3, &s2})
        r.notifySignalAttached(*s);
    r.notifySignalDetached(s3); // every entry of s3

    r.detachAllSignals();
    EXPECT_EQ(order, (std::vector<const krmi::cAbstractSignal*>{&s1, &s2, &s1, &s2}));
    EXPECT_EQ(s1.destroyed, (std::vector<const krmi::cConnectable*>{&r, &r}));

    order.clear();
    r.detachAllSignals();
    EXPECT_TRUE(order.empty());
}

TEST(cConnectableTest, ClearDetachesEverySignal) {
    Log log;
    cReceiver r("r", log);
    tSignal signal;
    signal.connect(tSlot(r, &cReceiver::slt), 1);
    r.clear();
    EXPECT_FALSE(signal.isConnected());
}

TEST(cConnectableTest, EqualsSlotCallsThatActOnIt) {
    Log log;
    cReceiver a("a", log), b("b", log);
    const tSlot onA(a, &cReceiver::slt);
    EXPECT_TRUE(a == &onA);
    EXPECT_FALSE(b == &onA);
    EXPECT_TRUE(onA.matchSlotOfObject(&a));
    EXPECT_EQ(&onA.assignedObject(), &a);
}

TEST(cConnectableTest, ReAssignMovesTheAttachedEntriesOfABoundSlotCall) {
    Log log;
    cReceiver r("r", log);
    cRecordingSignal from, to;
    const tSlot unbound(r, &cReceiver::slt);
    auto bound = unbound.clone(&from);
    bound->reAssign(&to);
    r.detachAllSignals();
    EXPECT_TRUE(from.destroyed.empty());
    EXPECT_EQ(to.destroyed.size(), 1u);
}

// The attached list keeps its order while holes open and close: a bound slot call removes
// its own entry (found at the place it was told, which moves as holes close), a plain
// detach every entry of its signal. The model is a plain list of (signal, slot call).
TEST(cConnectableTest, ManyAttachmentsBehaveAsThePlainAttachedList) {
    Log log;
    cReceiver r("r", log);
    constexpr int cSignals = 40;
    std::vector<cRecordingSignal> signals(cSignals);
    std::vector<const krmi::cAbstractSignal*> order;
    for (cRecordingSignal& s : signals)
        s.order = &order;
    using tEntry = std::pair<const krmi::cAbstractSignal*, const void*>;
    std::vector<tEntry> model;
    const tSlot unbound(r, &cReceiver::slt);
    std::vector<kstd::tAutoPtr<krmi::cAbstractSlotCall0<piVoid>>> bound(cSignals);
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < cSignals; i += round + 1) {
            if (i % 2 == 0) { // plain entries on even signals
                r.notifySignalAttached(signals[i]);
                model.emplace_back(&signals[i], nullptr);
            } else if (!bound[i]) { // one bound slot call on each odd signal
                bound[i] = unbound.clone(&signals[i]);
                model.emplace_back(&signals[i], bound[i].get());
            }
        }
    const auto dropBound = [&](int i) {
        std::erase(model, tEntry{&signals[i], bound[i].get()});
        bound[i].reset();
    };
    for (int i = 1; i < cSignals; i += 4)
        dropBound(i); // holes close once they outnumber the entries
    for (int i = 0; i < cSignals; i += 4) {
        r.notifySignalDetached(signals[i]);
        std::erase_if(model, [&](const tEntry& e) { return e.first == &signals[i]; });
    }
    for (int i = 1; i < cSignals; i += 4) {
        bound[i] = unbound.clone(&signals[i]);
        model.emplace_back(&signals[i], bound[i].get());
    }
    dropBound(3);
    dropBound(39);
    // Moving the entries of one signal to another keeps their places.
    bound[5]->reAssign(&signals[7]);
    for (tEntry& e : model)
        if (e.first == &signals[5])
            e.first = &signals[7];
    dropBound(7); // its own entry, not the ones that joined signals[7]

    std::vector<const krmi::cAbstractSignal*> expected;
    for (const tEntry& e : model)
        expected.push_back(e.first);
    r.detachAllSignals();
    EXPECT_EQ(order, expected);
    order.clear();
    r.detachAllSignals();
    EXPECT_TRUE(order.empty());
}

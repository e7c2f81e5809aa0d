// A connectable keeps track of the signals that hold slot calls on it and detaches itself
// from all of them when it goes; signals that go first leave no trace in it.
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "signaltesthelpers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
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

// Beyond a few entries the connectable keeps an index by signal; the attached list must
// still behave as the plain list of signals in attach order (the model).
TEST(cConnectableTest, ManySignalsBehaveAsThePlainAttachedList) {
    Log log;
    cReceiver r("r", log);
    constexpr int cSignals = 40;
    std::vector<cRecordingSignal> signals(cSignals);
    std::vector<const krmi::cAbstractSignal*> order;
    for (cRecordingSignal& s : signals)
        s.order = &order;
    std::vector<const krmi::cAbstractSignal*> model;
    const auto attach = [&](int i) {
        r.notifySignalAttached(signals[i]);
        model.push_back(&signals[i]);
    };
    const auto detach = [&](int i) {
        r.notifySignalDetached(signals[i]);
        std::erase(model, &signals[i]);
    };
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < cSignals; i += round + 1)
            attach(i);
    for (int i = 0; i < cSignals; i += 3)
        detach(i); // leaves holes, closes them once they outnumber the entries
    for (int i = 0; i < cSignals; i += 3)
        attach(i);
    for (int i = 1; i < cSignals; i += 2)
        detach(i);
    // Bound slot calls moved from one signal to another keep their places.
    const tSlot unbound(r, &cReceiver::slt);
    auto onFirst = unbound.clone(&signals[1]);
    model.push_back(&signals[1]);
    auto onSecond = unbound.clone(&signals[2]);
    model.push_back(&signals[2]);
    onFirst->reAssign(&signals[2]); // joins the entries of signals[2]
    std::replace(model.begin(), model.end(), static_cast<const krmi::cAbstractSignal*>(&signals[1]),
                 static_cast<const krmi::cAbstractSignal*>(&signals[2]));
    onSecond->reAssign(&signals[39]); // a signal without entries takes them
    std::replace(model.begin(), model.end(), static_cast<const krmi::cAbstractSignal*>(&signals[2]),
                 static_cast<const krmi::cAbstractSignal*>(&signals[39]));
    detach(0);

    r.detachAllSignals();
    EXPECT_EQ(order, model);
    order.clear();
    r.detachAllSignals();
    EXPECT_TRUE(order.empty());
    onFirst.reset(); // their signal field still names signals[1] and signals[2]
    onSecond.reset();
}

// The proxies an RMI provider makes, end to end between two linked protocols: slot calls
// that return the remote result or raise the remote failure, and local slots connected to
// remote signals that receive the real signal's emissions.
#include "bridgepipe.h"
#include "kov_core/kcs/crmiexception.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/rmi/cpublicsignal.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/creferenceframe.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace kovremote;
using kovtest::exceptionText;

/// Calls slot of iface with (a, b) in the frame form; returns the result.
int callByFrame(const kcs::cAbstractInterface& iface, const char* slot, int a, int b) {
    int result = 0;
    ksa::cReferenceFrame frame;
    frame.addRef(a, false, true).addRef(b, false, true).addRef(result, true, false);
    iface.invokeIndirectSlot(slot, frame);
    return result;
}

/// The same in the reader and writer form.
int callBySerializer(const kcs::cAbstractInterface& iface, const char* slot, int a, int b) {
    ksa::cSerializeBinary request;
    request.store(a);
    request.store(b);
    tByteArray arguments;
    request.swapData(arguments);
    ksa::cDeserializeBinary in(ksa::cDeserializeBinary::tConstByteRef(arguments, 0));
    ksa::cSerializeBinary out;
    iface.invokeIndirectRemoteSlot(slot, in, out);
    tByteArray answer;
    out.swapData(answer);
    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(answer, 0));
    int result = 0;
    d.load(result);
    return result;
}

/// The proxy signal name of interface index of the service proxy.
krmi::cAbstractSignal& proxySignal(cLinkedEnds& w, unsigned int index, const char* name) {
    return w.serviceProxy().getInterface(index).findSignal(name);
}

TEST(cBridgeRMIProviderTest, ProxiesOfThePeerStandAtItsAddress) {
    cLinkedEnds w;
    for (cEnd* end : {&w.a, &w.b}) {
        const std::vector<cBridgeRemoteComponent*> proxies = end->proxies();
        ASSERT_EQ(proxies.size(), 2U);
        for (const cBridgeRemoteComponent* proxy : proxies) {
            EXPECT_FALSE(proxy->isLocal());
            EXPECT_EQ(proxy->info().context(), "127.0.0.1:4711.Main");
        }
    }
}

TEST(cBridgeRMIProviderTest, RemoteSlotCallReturnsTheRemoteResult) {
    cLinkedEnds w;
    struct Row {
        const char* what;
        int (*call)(const kcs::cAbstractInterface&, const char*, int, int);
        unsigned int index;
        int result;
    } rows[] = {
        {"frame form, first interface", callByFrame, 0, 5},
        {"frame form, second interface with a slot of the same name", callByFrame, 1, 105},
        {"serializer form, first interface", callBySerializer, 0, 5},
        {"serializer form, second interface", callBySerializer, 1, 105},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.call(w.serviceProxy().interface(row.index), "add", 2, 3), row.result);
    }
    EXPECT_TRUE(w.pipe.peerErrors.empty());
}

TEST(cBridgeRMIProviderTest, RemoteFailureArrivesAsRMIExceptionWithTheRemoteChain) {
    cLinkedEnds w;
    for (const auto call : {callByFrame, callBySerializer}) {
        try {
            call(w.serviceProxy().interface(1), "fail", 0, 0);
            ADD_FAILURE() << "no exception";
        } catch (const kcs::cRMIException& e) {
            EXPECT_EQ(exceptionText(e), "Unable to call slot \"fail\" on interface 1!");
            EXPECT_EQ(e.location(), w.a.service.location());
            EXPECT_EQ(e.interfaceIndex(), 1U);
            ASSERT_NE(e.history(), nullptr);
            EXPECT_EQ(std::string(e.history()->typeName().c_str()), "cRuntimeException");
            EXPECT_EQ(exceptionText(*e.history()), "service failed");
        }
    }
    // The connection goes on.
    EXPECT_EQ(callByFrame(w.serviceProxy().interface(0), "add", 1, 1), 2);
}

TEST(cBridgeRMIProviderTest, LocalSlotOnARemoteSignalGetsEachEmission) {
    cLinkedEnds w;
    cReceiver receiver;
    proxySignal(w, 0, "sigTick").connect(receiver, "sltValue", krmi::cAbstractSignal::Resolving);
    EXPECT_EQ(w.protocolB->componentSupport().hasNpiId(receiver), 1U);
    w.a.first.sigTick(1);
    w.a.first.sigTick(2);
    // Only the connected signal of the connected interface reaches it.
    w.a.first.sigTock(3);
    w.a.second.sigTick(4);
    EXPECT_EQ(receiver.values, (std::vector<int>{1, 2}));
    EXPECT_TRUE(receiver.others.empty());
    EXPECT_TRUE(w.pipe.peerErrors.empty());
}

TEST(cBridgeRMIProviderTest, TwoRemoteSignalsOnOneSlotCallItTwicePerEmission) {
    cLinkedEnds w;
    cReceiver receiver;
    proxySignal(w, 0, "sigTick").connect(receiver, "sltValue", krmi::cAbstractSignal::Resolving);
    proxySignal(w, 0, "sigTock").connect(receiver, "sltValue", krmi::cAbstractSignal::Resolving);
    w.a.first.sigTick(7);
    EXPECT_EQ(receiver.values, (std::vector<int>{7, 7}));
    w.a.first.sigTock(8);
    EXPECT_EQ(receiver.values, (std::vector<int>{7, 7, 8, 8}));
}

TEST(cBridgeRMIProviderTest, ObjectInTheStorageOfADestroyedTargetIsANewTarget) {
    cLinkedEnds w;
    std::optional<cReceiver> receiver(std::in_place);
    proxySignal(w, 0, "sigTick").connect(*receiver, "sltValue", krmi::cAbstractSignal::Resolving);
    w.a.first.sigTick(1);
    EXPECT_EQ(receiver->values, (std::vector<int>{1}));

    // The emissions of the old connection reach nobody; the new object, even at the same
    // address, receives each emission of its own connection once.
    receiver.reset();
    w.a.first.sigTick(2);
    receiver.emplace();
    proxySignal(w, 0, "sigTick").connect(*receiver, "sltValue", krmi::cAbstractSignal::Resolving);
    EXPECT_EQ(w.protocolB->componentSupport().hasNpiId(*receiver), 2U);
    w.a.first.sigTick(3);
    EXPECT_EQ(receiver->values, (std::vector<int>{3}));
    EXPECT_TRUE(w.pipe.peerErrors.empty());
}

} // namespace

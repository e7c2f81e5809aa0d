// cBridgeComponentSupport without a connection: the component records it writes, the proxies
// it builds from a peer's list and drops again, the slot invocations it serves, and the NPI
// ids and connectors of remote signal connections.
#include "../kov_core/debugcapture.h"
#include "../kov_core/manualmainqueue.h"
#include "bridgecomponenttesthelpers.h"
#include "kov_cc/kov_bridge/bridge/cbridgenpilocalslotremotesignalconnector.h"
#include "kov_cc/kov_bridge/bridge/cbridgerminpisignal.h"
#include "kov_core/kcs/cinterfacedesc.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/rmi/cpublicsignal.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/creferenceframe.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace kovremote;
using kovtest::exceptionText;

/// Two ends in one process, each with a protocol without connection.
struct cWorld {
    kovtest::cManualMainQueue queue;
    cEnd a{100};
    cEnd b{200};
    cBridgeProtocol protocolA{a.mgr, a.bridge, {}, cBridgeSettings()};
    cBridgeProtocol protocolB{b.mgr, b.bridge, {}, cBridgeSettings()};

    cBridgeComponentSupport& supportA() { return protocolA.componentSupport(); }
    cBridgeComponentSupport& supportB() { return protocolB.componentSupport(); }
    /// A's list handled by B.
    void listAToB() { handleList(supportB(), cEnd::listOf(supportA())); }
    /// Runs the queue until done() holds (the management works take proxies out).
    static bool until(const std::function<bool()>& done) {
        return kovtest::processUntil(kovtest::cManualMainQueue::queue(), done);
    }
};

/// The head of a component record: location, address, module information.
struct cRecordHead {
    explicit cRecordHead(ksa::cAbstractDeserializer& d) {
        location << d;
        address << d;
        info << d;
    }
    kcs::cComponentLocation location;
    kcs::cComponentAddr address;
    kcs::cModuleInfo info;
};

/// The module names of the records in a component list.
std::vector<std::string> recordNames(const tByteArray& bytes) {
    std::vector<std::string> names;
    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
    while (!d.eoc()) {
        ksa::cContext record(d.getContext(nullptr));
        names.emplace_back(cRecordHead(d).info.name().c_str());
        record.release();
    }
    return names;
}

std::string typeNameOf(const kstd::cAbstractException& e) { return e.typeName().c_str(); }

/// A context holding one int, as the arguments of a remote call arrive.
tByteArray argumentsOf(std::initializer_list<int> values) {
    ksa::cSerializeBinary w;
    ksa::cContext arguments(w.newContext(nullptr));
    for (const int v : values)
        w.store(v);
    arguments.release();
    tByteArray bytes;
    w.swapData(bytes);
    return bytes;
}

TEST(cBridgeComponentSupportTest, ListNamesOnlyLocalComponentsThatMayLeave) {
    struct Row {
        const char* what;
        std::function<void(cWorld&)> setup;
        std::vector<std::string> names;
    } rows[] = {
        {"every local component, in manager order", [](cWorld&) {}, {"Bridge", "Service"}},
        {"explicitly local stays hidden", [](cWorld& w) { w.a.service.stayLocal = true; },
         {"Bridge"}},
        {"marked for removal stays hidden", [](cWorld& w) { w.a.service.removeLater(); },
         {"Bridge"}},
        {"proxies never go back", [](cWorld& w) { handleList(w.supportA(),
                                                             cEnd::listOf(w.supportB())); },
         {"Bridge", "Service"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        cWorld w;
        row.setup(w);
        EXPECT_EQ(recordNames(cEnd::listOf(w.supportA())), row.names);
    }
}

TEST(cBridgeComponentSupportTest, RecordIsLocationAddressInfoThenEachInterfaceBehindTrue) {
    cWorld w;
    const tByteArray bytes = cEnd::listOf(w.supportA());
    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
    for (const cServiceComponent* c : {&w.a.bridge, &w.a.service}) {
        SCOPED_TRACE(kovtest::nameOf(*c));
        ksa::cContext record(d.getContext(nullptr));
        const cRecordHead head(d);
        EXPECT_EQ(head.location, c->location());
        EXPECT_EQ(head.address, c->address());
        EXPECT_EQ(head.info.name(), c->info().name());
        std::vector<std::string> interfaces;
        bool more = false;
        d.load(more);
        while (more) {
            kcs::cInterfaceDesc desc;
            desc << d;
            interfaces.emplace_back(desc.name().c_str());
            for (int part = 0; part < 2; ++part) // public slots, public signals
                ksa::cContext(d.getContext(nullptr)).release();
            d.load(more);
        }
        EXPECT_TRUE(d.eoc());
        record.release();
        const std::vector<std::string> expected =
            c == &w.a.bridge ? std::vector<std::string>{}
                             : std::vector<std::string>{"Service", "Second"};
        EXPECT_EQ(interfaces, expected);
    }
    EXPECT_TRUE(d.eoc());
}

TEST(cBridgeComponentSupportTest, ProxyStandsAtTheRemoteLocationAndIsDeployedByTheBridge) {
    cWorld w;
    w.listAToB();
    ASSERT_EQ(w.b.proxies().size(), 2U);
    auto* proxy = dynamic_cast<cBridgeRemoteComponent*>(
        &w.b.mgr.findComponent(w.a.service.location()));
    ASSERT_NE(proxy, nullptr);
    EXPECT_FALSE(proxy->isLocal());
    EXPECT_FALSE(proxy->invalid());
    EXPECT_EQ(proxy->location(), w.a.service.location());
    EXPECT_EQ(proxy->info().name(), "Service");
    // Without a connection the peer address name is empty; the dot stands all the same.
    EXPECT_EQ(proxy->info().context(), ".Main");
    EXPECT_EQ(proxy->address().queueID(), w.b.bridge.address().moduleID());
    EXPECT_EQ(proxy->fixedQueueID(), w.b.bridge.address().moduleID());
    EXPECT_EQ(proxy->deployedBy(), w.b.bridge.address());
    EXPECT_TRUE(proxy->requiresComponent(&w.b.bridge));

    ASSERT_EQ(proxy->numInterfaces(), 2U);
    const char* const names[] = {"Service", "Second"};
    for (unsigned int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const kcs::cAbstractInterface& iface = proxy->interface(i);
        EXPECT_EQ(iface.index(), i);
        EXPECT_EQ(iface.desc(), w.a.service.interface(i).desc());
        EXPECT_EQ(iface.desc().name(), names[i]);
        EXPECT_NE(iface.tryFindSlot("add"), nullptr);
        EXPECT_NE(iface.tryFindSlot("fail"), nullptr);
        EXPECT_NO_THROW((void)iface.findPublicSignal("sigTock"));
    }
}

TEST(cBridgeComponentSupportTest, KnownOrRepeatedLocationKeepsItsOneProxy) {
    cWorld w;
    tByteArray twice = cEnd::listOf(w.supportA());
    const tByteArray again = cEnd::listOf(w.supportA());
    twice.append(again.data(), again.size());
    handleList(w.supportB(), twice);
    const std::vector<cBridgeRemoteComponent*> first = w.b.proxies();
    ASSERT_EQ(first.size(), 2U);

    // The same locations again, now with other interfaces: the proxies stay as they are.
    w.a.service.addService("Third");
    w.listAToB();
    EXPECT_EQ(w.b.proxies(), first);
    EXPECT_EQ(first[1]->numInterfaces(), 2U);
}

TEST(cBridgeComponentSupportTest, ListExchangeDropsTheProxiesItNoLongerNames) {
    struct Row {
        const char* what;
        std::function<tByteArray(cWorld&)> next;
        std::vector<std::string> left;
    } rows[] = {
        {"empty list", [](cWorld&) { return tByteArray(); }, {}},
        {"list without the service",
         [](cWorld& w) {
             w.a.service.stayLocal = true;
             return cEnd::listOf(w.supportA());
         },
         {"Bridge"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        cWorld w;
        w.listAToB();
        const kovtest::cDebugCapture capture;
        handleList(w.supportB(), row.next(w));
        EXPECT_TRUE(capture.contains("** removing component by bridge component list exchange"));
        ASSERT_TRUE(w.until([&] { return w.b.proxies().size() == row.left.size(); }));
        std::vector<std::string> left;
        for (const cBridgeRemoteComponent* proxy : w.b.proxies())
            left.emplace_back(proxy->info().name().c_str());
        EXPECT_EQ(left, row.left);
        // Dropped by the exchange, not by hand: the connection goes on.
        EXPECT_EQ(w.protocolB.rcvState(), cBridgeProtocol::rcvHeader);
    }
}

TEST(cBridgeComponentSupportTest, CutListFailsAndKeepsTheProxiesOfWholeRecords) {
    cWorld w;
    w.a.service.stayLocal = true;
    const unsigned int firstRecord = cEnd::listOf(w.supportA()).size();
    w.a.service.stayLocal = false;
    const tByteArray full = cEnd::listOf(w.supportA());
    for (unsigned int n = 1; n < full.size(); ++n) {
        if (n == firstRecord)
            continue; // the bridge's record alone is a whole list
        SCOPED_TRACE(n);
        tByteArray cut(full);
        cut.setSize(n);
        EXPECT_THROW(handleList(w.supportB(), cut), kstd::cAbstractException);
    }
    // Cuts behind the bridge's record made its proxy; none made a proxy of a broken record.
    const std::vector<cBridgeRemoteComponent*> proxies = w.b.proxies();
    ASSERT_EQ(proxies.size(), 1U);
    EXPECT_EQ(proxies[0]->info().name(), "Bridge");
    EXPECT_EQ(w.protocolB.rcvState(), cBridgeProtocol::rcvHeader);
}

TEST(cBridgeComponentSupportTest, ProxyOfABrokenRecordGoesAndTheConnectionCleansUp) {
    cWorld w;
    w.a.service.stayLocal = true;
    w.listAToB();
    // A whole record whose interface is an int where its description belongs.
    ksa::cSerializeBinary writer;
    {
        ksa::cContext record(writer.newContext(nullptr));
        w.a.service.location() >> writer;
        w.a.service.address() >> writer;
        w.a.service.info() >> writer;
        writer.store(true);
        writer.store(42);
        record.release();
    }
    tByteArray broken;
    writer.swapData(broken);
    EXPECT_THROW(handleList(w.supportB(), broken), kstd::cAbstractException);
    EXPECT_EQ(w.b.mgr.hasComponent(w.a.service.location()), nullptr);
    // The proxy reported its destruction: the connection is going down.
    EXPECT_EQ(w.protocolB.rcvState(), cBridgeProtocol::rcvCleanupPending);
    // The list was not taken: the bridge's proxy is still known and goes with the next one.
    const kovtest::cDebugCapture capture;
    handleList(w.supportB(), tByteArray());
    EXPECT_TRUE(capture.contains("** removing component by bridge component list exchange"));
}

TEST(cBridgeComponentSupportTest, ShutdownInvalidatesProxiesWhichThenRefuseAndGo) {
    cWorld w;
    w.listAToB();
    w.supportB().shutdownService();
    std::vector<cBridgeRemoteComponent*> proxies = w.b.proxies();
    ASSERT_EQ(proxies.size(), 2U);
    cBridgeRemoteComponent& proxy = *proxies[1];
    EXPECT_TRUE(proxy.invalid());
    EXPECT_TRUE(proxy.toRemove());

    const kcs::cAbstractInterface& iface = proxy.interface(0);
    int a = 1, b = 2, result = 0;
    ksa::cReferenceFrame frame;
    frame.addRef(a, false, true).addRef(b, false, true).addRef(result, true, false);
    try {
        iface.invokeIndirectSlot("add", frame);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(exceptionText(e), "Remote connection is invalid on call! (TODO: diconnect!)");
    }
    const tByteArray arguments = argumentsOf({1, 2});
    ksa::cDeserializeBinary in(ksa::cDeserializeBinary::tConstByteRef(arguments, 0));
    ksa::cSerializeBinary out;
    EXPECT_THROW(iface.invokeIndirectRemoteSlot("add", in, out), kstd::cRuntimeException);

    // Connecting and disconnecting ask nothing of the peer: no NPI id is given out.
    cReceiver receiver;
    krmi::cAbstractSignal& signal = proxy.interface(0).findPublicSignal("sigTick").signal();
    EXPECT_NO_THROW(signal.connect(receiver, "sltValue", krmi::cAbstractSignal::Resolving));
    EXPECT_FALSE(signal.disconnect(receiver));
    EXPECT_EQ(w.supportB().hasNpiId(receiver), 0U);

    ASSERT_TRUE(w.until([&] { return w.b.proxies().empty(); }));
}

TEST(cBridgeComponentSupportTest, ServesSlotInvocationsOnItsLocalInterfaces) {
    cWorld w;
    struct Row {
        const char* what;
        kcs::cComponentLocation location;
        unsigned int index;
        const char* slot;
        int result;          // when error is null
        const char* error;   // type name of the exception
    } rows[] = {
        {"first interface", w.a.service.location(), 0, "add", 5, nullptr},
        {"second interface, same slot name", w.a.service.location(), 1, "add", 105, nullptr},
        {"no component there", w.b.service.location(), 0, "add", 0, "cNoSuchModuleException"},
        {"interface index beyond the list", w.a.service.location(), 2, "add", 0,
         "cRuntimeException"},
        {"component without interfaces", w.a.bridge.location(), 0, "add", 0, "cRuntimeException"},
        {"no such slot", w.a.service.location(), 0, "sub", 0, "cNoSuchSlotException"},
        {"the slot throws", w.a.service.location(), 0, "fail", 0, "cRuntimeException"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const tByteArray arguments = argumentsOf({2, 3});
        ksa::cDeserializeBinary in(ksa::cDeserializeBinary::tConstByteRef(arguments, 0));
        ksa::cSerializeBinary out;
        try {
            w.supportA().rmiInvokeSlot(1, row.location, row.index, row.slot, in, out);
            ASSERT_EQ(row.error, nullptr);
            tByteArray answer;
            out.swapData(answer);
            ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(answer, 0));
            ksa::cContext results(d.getContext(nullptr));
            int result = 0;
            d.load(result);
            EXPECT_EQ(result, row.result);
            EXPECT_TRUE(d.eoc());
        } catch (const kstd::cAbstractException& e) {
            ASSERT_NE(row.error, nullptr) << exceptionText(e);
            EXPECT_EQ(typeNameOf(e), row.error);
        }
    }
}

TEST(cBridgeComponentSupportTest, ConnectionRequestForAMissingTargetFails) {
    cWorld w;
    struct Row {
        const char* what;
        kcs::cComponentLocation location;
        unsigned int index;
        const char* signal;
        const char* error;
    } rows[] = {
        {"no component there", w.b.service.location(), 0, "sigTick", "cNoSuchModuleException"},
        {"interface index beyond the list", w.a.service.location(), 2, "sigTick",
         "cRuntimeException"},
        {"no such signal", w.a.service.location(), 1, "sigTack", "cNoSuchSignalException"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        try {
            w.supportA().rmiInvokeConnection(1, row.location, row.index, row.signal, 1,
                                             "sltValue");
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cAbstractException& e) {
            EXPECT_EQ(typeNameOf(e), row.error);
        }
    }
}

TEST(cBridgeComponentSupportTest, NpiIdsCountPerConnectionAndNeverPassToAnotherObject) {
    cWorld w;
    cBridgeComponentSupport& s = w.supportB();
    // Storage of its own (not std::optional, whose emplace GCC 12 reports as reading an
    // uninitialized payload), so that a second object can stand at the same address.
    alignas(cReceiver) unsigned char storage[sizeof(cReceiver)];
    cReceiver* first = new (storage) cReceiver;
    cReceiver second;
    EXPECT_EQ(s.hasNpiId(*first), 0U);
    EXPECT_EQ(s.npiIdOf(*first), 1U);
    EXPECT_EQ(s.npiIdOf(second), 2U);
    EXPECT_EQ(s.npiIdOf(*first), 1U);
    EXPECT_EQ(s.hasNpiId(second), 2U);
    // Another connection counts on its own.
    EXPECT_EQ(w.supportA().npiIdOf(second), 1U);

    // A new object in the storage of a destroyed one is a new target.
    first->~cReceiver();
    first = new (storage) cReceiver;
    EXPECT_EQ(s.hasNpiId(*first), 0U);
    EXPECT_EQ(s.npiIdOf(*first), 3U);
    first->~cReceiver();
}

TEST(cBridgeComponentSupportTest, NpiInvocationCallsEveryRecordOfThatSlotName) {
    cWorld w;
    cBridgeComponentSupport& s = w.supportB();
    const kcs::cComponentLocation& remote = w.a.service.location();
    std::optional<cReceiver> receiver(std::in_place);
    const unsigned int id = s.npiIdOf(*receiver);
    cBridgeNPILocalSlotRemoteSignalConnector& connector = s.codNPISlotCall(id);
    EXPECT_EQ(&s.codNPISlotCall(id), &connector);
    EXPECT_EQ(connector.npiID(), id);
    cBridgeRMINPISignal& tick = connector.codSignal("sigTick", 0, remote);
    EXPECT_EQ(&connector.codSignal("sigTick", 0, remote), &tick);
    EXPECT_NE(&connector.codSignal("sigTick", 1, remote), &tick);

    const auto invoke = [&](unsigned int npi, const char* slot, int value) {
        const tByteArray arguments = argumentsOf({value});
        ksa::cDeserializeBinary in(ksa::cDeserializeBinary::tConstByteRef(arguments, 0));
        ksa::cSerializeBinary out;
        s.rmiInvokeSlot(9, npi, slot, in, out);
        tByteArray answer;
        out.swapData(answer);
        return answer;
    };

    // Two remote signals on one slot: each invocation reaches it twice, each time with the
    // reader rewound.
    tick.connect(*receiver, "sltValue", krmi::cAbstractSignal::Resolving);
    connector.codSignal("sigTock", 0, remote)
        .connect(*receiver, "sltValue", krmi::cAbstractSignal::Resolving);
    invoke(id, "sltValue", 5);
    EXPECT_EQ(receiver->values, (std::vector<int>{5, 5}));

    // Connecting the record to another slot replaces the first.
    tick.connect(*receiver, "sltOther", krmi::cAbstractSignal::Resolving);
    invoke(id, "sltValue", 6);
    invoke(id, "sltOther", 7);
    EXPECT_EQ(receiver->values, (std::vector<int>{5, 5, 6}));
    EXPECT_EQ(receiver->others, (std::vector<int>{7}));

    // A slot name no record carries calls nothing and answers an empty result context.
    const tByteArray answer = invoke(id, "sltNone", 8);
    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(answer, 0));
    ksa::cContext results(d.getContext(nullptr));
    EXPECT_TRUE(d.eoc());

    // An id that was never connected.
    try {
        invoke(id + 1, "sltValue", 9);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(exceptionText(e), "The given interface (NPI) does not exists for slot \"sltValue!\"");
    }

    // The target goes: its records stay, unbound, and invocations reach nothing.
    receiver.reset();
    EXPECT_NO_THROW(invoke(id, "sltValue", 10));
    EXPECT_NO_THROW(invoke(id, "sltOther", 10));
}

TEST(cBridgeComponentSupportTest, OperationsTheProxiesDoNotSupportFailAsBugs) {
    cWorld w;
    w.listAToB();
    cBridgeRemoteComponent& proxy = *w.b.proxies()[1];
    cBridgeRMIProvider unbound(w.a.service.location());
    cReceiver owner;
    krmi::cPublicSignal* record = proxy.interface(0).findPublicSignal("sigTick").signal()
                                      .isPublicSignal();
    const std::function<void()> calls[] = {
        [&] { (void)proxy.interfaceDeps(); },
        [&] { (void)unbound.createSlotCall(owner); },
        [&] { (void)unbound.createSignal(0); },
        [&] { proxy.interface(0).findPublicSignal("sigTick").signal().addParameterInfo(*record); },
    };
    const kovtest::cDebugCapture capture; // the assertions write stack traces
    for (const auto& call : calls)
        EXPECT_THROW(call(), kstd::cBugException);
}

} // namespace

// The bridge client and server components in one process on 127.0.0.1: module parameters,
// the client's model, connecting, losing and regaining the server with net watch, and
// disconnecting.
#include "../net/nettesthelpers.h"
#include "../net/socattesthelpers.h"
#include "../support/testpaths.h"
#include "bridgecomponenttesthelpers.h"
#include "kov_cc/kov_bridge/client/cclientmodule.h"
#include "kov_cc/kov_bridge/client/cmodelinterface.h"
#include "kov_cc/kov_bridge/server/cservermodule.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cbugexception.h"

#include <functional>
#include <variant>

namespace {

using kovremote::cEnd;
using kovtest::exceptionText;

/// Loads the network extension into the system's core-extension manager once; clears the
/// manager after the last test.
class cBridgeNetEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!kpi::system().coreExtensionMgr.hasExtension("IPV4"))
            kpi::system().coreExtensionMgr.load(kucs::cString(KOV_NET_EXTENSION));
    }
    void TearDown() override { kpi::system().coreExtensionMgr.clear(); }
};
[[maybe_unused]] ::testing::Environment* const gNetEnvironment =
    ::testing::AddGlobalTestEnvironment(new cBridgeNetEnvironment);

using tValue = std::variant<bool, unsigned int, const char*>;

/// Module parameters: a binary record of labelled values in a frame, as the loader gives it.
struct cParameters {
    cParameters(std::initializer_list<std::pair<const char*, tValue>> values) {
        ksa::cSerializeBinary writer;
        for (const auto& [label, value] : values) {
            writer.newLabel(label);
            if (const bool* b = std::get_if<bool>(&value))
                writer.store(*b);
            else if (const unsigned int* u = std::get_if<unsigned int>(&value))
                writer.store(*u);
            else if (std::string(label) == "connectToAddress" || std::string(label) == "modelName")
                writer.store(kucs::cString(std::get<const char*>(value)));
            else
                writer.store(kstd::cAsciiString(std::get<const char*>(value)));
        }
        writer.swapData(bytes);
        frame.addRef(static_cast<const kovremote::tByteArray&>(bytes), false, true);
    }
    kovremote::tByteArray bytes;
    ksa::cReferenceFrame frame;
};

/// Adds component to end's module manager and returns it.
template <class C> C& deploy(cEnd& end, C* component) {
    end.mgr.addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(component), kcs::cComponentAddr());
    return *component;
}

std::string listenText(cServerModule& server) {
    const kce::cNetAbstractAddress* address = server.serverInterface().listenAddress();
    return address ? kovnet::textOf(address->toString(1)) : std::string();
}

TEST(cServerModuleTest, RefusesBadParametersAndOpenAddressesWithoutSecret) {
    cEnd end(10);
    struct cCase {
        const char* what;
        std::function<cParameters()> parameters;
        const char* error;
    };
    const cCase cases[] = {
        {"address without StartService",
         [] {
             return cParameters{{"ServerAddress", "127.0.0.1:0"}};
         },
         "Unable to evaluate module parameters!"},
        {"StartService of another type",
         [] {
             return cParameters{{"ServerAddress", "127.0.0.1:0"}, {"StartService", 1U}};
         },
         "Unable to evaluate module parameters!"},
        // Reachable from other hosts: only with a shared secret.
        {"any-address without secret",
         [] {
             return cParameters{{"ServerAddress", "0.0.0.0:0"}, {"StartService", true}};
         },
         "Bridge server address 0.0.0.0:0 is reachable from other hosts and needs a shared "
         "secret!"},
        {"address that is no address",
         [] {
             return cParameters{{"ServerAddress", "127.0.0"}, {"StartService", true}};
         },
         "Expecting an unsigned decimal number!"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cParameters p = c.parameters();
        try {
            cServerModule server(end.mgr, p.frame);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(exceptionText(e), c.error);
        }
    }
    // Not started: nothing listens, and the component stays out of peers' lists. The
    // bridge settings come from the same labelled record, in any order.
    cParameters stopped{{"sharedSecret", "s3"},
                        {"ServerAddress", "0.0.0.0:0"},
                        {"StartService", false},
                        {"txTimeout", 5U}};
    cServerModule server(end.mgr, stopped.frame);
    EXPECT_EQ(server.serverInterface().listenAddress(), nullptr);
    EXPECT_EQ(server.serverInterface().settings().flushTxTimeout(), 5U);
    EXPECT_EQ(kovnet::textOf(server.serverInterface().settings().sharedSecret()), "s3");
    EXPECT_TRUE(server.explicitLocal());
    EXPECT_EQ(server.serverInterface().numConnections(), 0);
}

TEST(cClientModuleTest, ModelStartsFromParametersAndChecksTheInterval) {
    cEnd end(10);
    cParameters none{{"modelName", ""}};
    cClientModule client(end.mgr, none.frame);
    cModelInterface& model = client.model();
    EXPECT_EQ(kovnet::textOf(model.name()), "unregistered");
    EXPECT_EQ(kovnet::textOf(model.connectTo.value().ascii('?')), "");
    EXPECT_FALSE(model.netWatchEnabled.value());
    EXPECT_EQ(model.netWatchInterval.value(), 1000);
    EXPECT_FALSE(model.connected.value());
    EXPECT_FALSE(model.connected.properties().isWritable());
    EXPECT_FALSE(client.clientInterface().isConnected());
    EXPECT_TRUE(client.explicitLocal());

    cParameters tooShort{{"modelName", ""}, {"netwatchInterval", 99U}};
    EXPECT_THROW(cClientModule(end.mgr, tooShort.frame), kstd::cRuntimeException);
}

/// A server end and a client end, each with its own module manager, on 127.0.0.1.
struct cTwoEnds {
    cEnd serverEnd{10};
    cEnd clientEnd{20};
    cServerModule* server = nullptr;
    cClientModule* client = nullptr;
    std::vector<bool> states; // the client's "Connected" changes

    cTwoEnds() {
        cParameters s{{"ServerAddress", "127.0.0.1:0"}, {"StartService", true}};
        server = &deploy(serverEnd, new cServerModule(serverEnd.mgr, s.frame));
        cParameters c{{"connectToAddress", listenText(*server).c_str()},
                      {"enableNetWatch", true},
                      {"netwatchInterval", 100U},
                      {"modelName", ""}};
        client = &deploy(clientEnd, new cClientModule(clientEnd.mgr, c.frame));
        client->model().connected.sigValueChanged().connect(krmi::slotCall(mStates, &cStates::slt),
                                                            1);
    }

    bool connected() { return client->model().connected.value(); }
    std::int64_t connections() { return server->serverInterface().numConnections(); }

    struct cStates : krmi::cConnectable {
        explicit cStates(std::vector<bool>& out) : mOut(out) {}
        piVoid slt(const bool& v) {
            mOut.push_back(v);
            return {};
        }
        std::vector<bool>& mOut;
    } mStates{states};
};

TEST(cBridgeComponentsTest, ClientFollowsTheServerThroughStopAndRestart) {
    cTwoEnds ends;
    const std::string address = listenText(*ends.server);
    ASSERT_NE(address, "127.0.0.1:0");
    EXPECT_EQ(kovnet::textOf(ends.client->clientInterface().getConnectAddress().ascii('?')),
              address);
    ASSERT_TRUE(kovnet::drive([&] { return ends.connected() && ends.connections() == 1; }));
    EXPECT_EQ(ends.states, std::vector<bool>{true}) << "set through a submit";
    EXPECT_TRUE(ends.client->clientInterface().isConnected());
    // The server's service component arrives as a proxy; the bridge components do not.
    ASSERT_TRUE(kovnet::drive(
        [&] { return ends.client->clientInterface().hasComponentWithInterface("Service", true); }));
    EXPECT_FALSE(ends.client->clientInterface().hasComponentWithInterface("Service", false));
    EXPECT_FALSE(ends.client->clientInterface().hasComponentWithInterface("ServerBridge", true));

    // The server goes: the client reports it and net watch tries again every 100 ms.
    ends.server->serverInterface().stopService();
    EXPECT_EQ(ends.connections(), 0);
    ASSERT_TRUE(kovnet::drive([&] { return !ends.connected(); }));
    kovnet::driveFor(300);
    EXPECT_FALSE(ends.connected());
    ends.server->serverInterface().startService(address.c_str());
    ASSERT_TRUE(kovnet::drive([&] { return ends.connected() && ends.connections() == 1; }));
    EXPECT_EQ(ends.states, (std::vector<bool>{true, false, true}));

    // Disconnecting reports false at once and ends net watch.
    ends.client->clientInterface().sltDisconnect();
    EXPECT_FALSE(ends.connected());
    EXPECT_FALSE(ends.client->clientInterface().netWatch());
    ASSERT_TRUE(kovnet::drive([&] { return ends.connections() == 0; }));
    kovnet::driveFor(300);
    EXPECT_FALSE(ends.connected());
    EXPECT_EQ(kovnet::textOf(ends.client->clientInterface().getConnectAddress().ascii('?')),
              address);
}

TEST(cBridgeComponentsTest, ConnectWhileConnectedReplacesTheConnection) {
    cTwoEnds ends;
    ASSERT_TRUE(kovnet::drive([&] { return ends.connected() && ends.connections() == 1; }));
    ends.client->model().connectTo = kucs::cString(listenText(*ends.server).c_str());
    ASSERT_TRUE(kovnet::drive([&] { return ends.connected() && ends.connections() == 1; }));
    EXPECT_EQ(ends.states, (std::vector<bool>{true, false, true}));
}

/// The 16-byte frame header: type id, payload length, type id, packet type.
std::string frameHeader(std::uint32_t length, std::uint32_t type) {
    std::string header;
    for (const std::uint32_t v : {4U, length, 4U, type})
        for (int i = 0; i < 4; ++i)
            header.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return header;
}

TEST(cBridgeServerPeersTest, WithoutSecretOnlyTheHostsUserAndAllowedUsersAreServed) {
    const std::string socatPath = kovnet::findSocat();
    if (socatPath.empty())
        GTEST_SKIP() << "socat is not installed";
    struct cCase {
        const char* what;
        bool asNobody;       ///< the peer runs as user nobody (else as the test)
        const char* allowed; ///< the allowedUsers setting
        bool served;         ///< the peer gets the component list
    };
    const cCase cases[] = {
        {"the host's own user", false, "", true},
        {"another user", true, "", false},
        {"another user, allowed", true, "nobody", true},
    };
    bool skipped = false;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (!kovnet::canRunPeer(c.asNobody, skipped))
            continue;
        cEnd end(10);
        cParameters p{{"ServerAddress", "127.0.0.1:0"}, {"StartService", true},
                      {"allowedUsers", c.allowed}};
        cServerModule& server = deploy(end, new cServerModule(end.mgr, p.frame));
        const std::vector<std::string> arguments{"-t", "30", "-", "TCP:" + listenText(server)};
        const std::unique_ptr<kovnet::cSocat> peer =
            kovnet::startSocat(socatPath, c.asNobody, arguments);
        ASSERT_TRUE(peer->started());
        // socat ends once the server has closed too: served, the list frame came first;
        // refused, the connection was closed without a byte.
        peer->closeInput();
        EXPECT_TRUE(kovnet::drive([&] { return peer->ended(); }));
        EXPECT_EQ(peer->output().size() >= 16, c.served);
    }
    if (skipped)
        GTEST_SKIP() << kovnet::cOtherUsersSkipped;
}

TEST(cBridgeServerPeersTest, IncompleteFramesTimeOut) {
    const std::string socatPath = kovnet::findSocat();
    if (socatPath.empty())
        GTEST_SKIP() << "socat is not installed";
    struct cCase {
        const char* what;
        std::string bytes;
    };
    const cCase cases[] = {
        {"half a header", frameHeader(50, 1).substr(0, 8)},
        {"a header and part of its payload", frameHeader(50, 1) + std::string(10, '\1')},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cEnd end(10);
        cParameters p{{"ServerAddress", "127.0.0.1:0"}, {"StartService", true},
                      {"frameTimeout", 100U}};
        cServerModule& server = deploy(end, new cServerModule(end.mgr, p.frame));
        EXPECT_EQ(server.serverInterface().settings().frameTimeout(), 100U);
        kovnet::cSocat peer(socatPath, {"-t", "30", "-", "TCP:" + listenText(server)});
        ASSERT_TRUE(peer.started());
        ASSERT_TRUE(kovnet::drive([&] { return peer.output().size() >= 16; }));
        EXPECT_EQ(server.serverInterface().numConnections(), 1);
        peer.write(c.bytes); // and nothing more: the input stays open
        EXPECT_TRUE(kovnet::drive([&] { return server.serverInterface().numConnections() == 0; }));
    }
}

// Peers that announce payloads and never send them hold memory: beyond the budget of all
// connections a new announcement closes its connection, and the host serves the others.
TEST(cBridgeServerPeersTest, AnnouncedPayloadsOfAllConnectionsAreBounded) {
    const std::string socatPath = kovnet::findSocat();
    if (socatPath.empty())
        GTEST_SKIP() << "socat is not installed";
    constexpr unsigned int cMiB = 1024U * 1024U;
    cEnd end(10);
    cParameters p{
        {"ServerAddress", "127.0.0.1:0"}, {"StartService", true}, {"maxHeldPayload", 5 * cMiB / 2}};
    cServerModule& server = deploy(end, new cServerModule(end.mgr, p.frame));
    cBridgeServerInterface& service = server.serverInterface();
    const auto announce = [&] {
        auto peer = std::make_unique<kovnet::cSocat>(
            socatPath, std::vector<std::string>{"-t", "30", "-", "TCP:" + listenText(server)});
        EXPECT_TRUE(kovnet::drive([&] { return peer->output().size() >= 16; }));
        peer->write(frameHeader(cMiB, 4)); // and never the payload
        return peer;
    };
    std::vector<std::unique_ptr<kovnet::cSocat>> peers;
    for (int i = 0; i < 2; ++i) {
        peers.push_back(announce());
        EXPECT_TRUE(kovnet::drive([&] { return service.heldPayload() == (i + 1) * cMiB; }));
    }
    const std::unique_ptr<kovnet::cSocat> refused = announce();
    EXPECT_TRUE(kovnet::drive([&] { return service.numConnections() == 2; }));
    EXPECT_EQ(service.heldPayload(), 2 * cMiB);
    // A peer that goes gives its share back.
    peers.front().reset();
    EXPECT_TRUE(kovnet::drive([&] { return service.heldPayload() == cMiB; }));
    peers.push_back(announce());
    EXPECT_TRUE(kovnet::drive([&] { return service.heldPayload() == 2 * cMiB; }));
    EXPECT_EQ(service.numConnections(), 2);
}

} // namespace

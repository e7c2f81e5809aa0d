// Network clients and servers: the queue rule, the connect timeout with and without a slot,
// the spinning wait for a connection, and the admission check of connecting peers.
#include "../debugcapture.h"
#include "../exceptiontext.h"
#include "../manualmainqueue.h"
#include "cnettestfakes.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractconnection.h"
#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// A client that is connected after a given number of polls.
class cFakeClient : public kce::cNetAbstractClient {
public:
    cFakeClient(kpi::cWorkQueue* queue, unsigned int pollsNeeded)
        : kce::cNetAbstractClient(queue), mAddress("10.0.0.5:23"), mPollsNeeded(pollsNeeded) {}

    void connect(unsigned int ms) override { startTimeout(ms); }
    [[nodiscard]] bool isConnected() const override { return polls >= mPollsNeeded; }
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractConnection> connection() override {
        ++handedOut;
        return kstd::tAutoPtr<kce::cNetAbstractConnection>(new kce::cNetAbstractConnection(
            kstd::tAutoPtr<kce::cNetAbstractSocket>(new kovtest::cFakeSocket(state))));
    }
    [[nodiscard]] const kce::cNetAbstractAddress& address() const override { return mAddress; }
    void poll() override { ++polls; }

    using kce::cNetAbstractClient::stopTimeout;

    unsigned int polls = 0;
    int handedOut = 0;
    kovtest::cSocketState state;

private:
    kovtest::cStoredIPv4 mAddress;
    unsigned int mPollsNeeded;
};

class cFakeServer : public kce::cNetAbstractServer {
public:
    explicit cFakeServer(kpi::cWorkQueue* queue) : kce::cNetAbstractServer(queue) {}
    void listen() override {}
    [[nodiscard]] const kce::cNetAbstractAddress& address() const override { return mAddress; }
    [[nodiscard]] kstd::tAutoPtr<kce::cNetAbstractConnection> accept() override { return {}; }
    [[nodiscard]] bool hasPendingConnection() const override { return false; }

    using kce::cNetAbstractServer::admitPeer;

private:
    kovtest::cStoredIPv4 mAddress;
};

/// Slots of the client's timeout and the server's address check.
class cListener : public krmi::cConnectable {
public:
    piVoid sltTimeout() {
        ++timeouts;
        return {};
    }
    piVoid sltCheck(const kce::cNetAbstractAddress& peer, bool& admit) {
        const kstd::cAsciiString text = peer.toString(0);
        checked.emplace_back(text.c_str(), text.length());
        if (checked.back() == refused)
            admit = false;
        if (fail) {
            kucs::cLIMessage message;
            message << "$KTR$check failed";
            throw kstd::cRuntimeException(message, nullptr, 0);
        }
        return {};
    }

    int timeouts = 0;
    std::vector<std::string> checked;
    std::string refused;
    bool fail = false;
};

} // namespace

TEST(cNetAbstractClientTest, NullQueueStandsForTheMainQueueWhichHoldsTheTimeoutWork) {
    const kovtest::cManualMainQueue mainQueue;
    {
        const cFakeClient client(nullptr, 0);
        EXPECT_EQ(&client.wq(), &kpi::system().workQueue);
        EXPECT_EQ(mainQueue.count("network client connect timeout"), 1u);
    }
    EXPECT_EQ(mainQueue.count("network client connect timeout"), 0u);

    kovtest::cIOQueue own;
    const cFakeClient client(&own, 0);
    EXPECT_EQ(&client.wq(), &own);
    unsigned int ownJobs = 0;
    for (const auto& entry : own.jobs())
        ownJobs += entry.get() != nullptr;
    EXPECT_EQ(ownJobs, 1u);

    const cFakeServer server(nullptr);
    EXPECT_EQ(&server.wq(), &kpi::system().workQueue);
    const cFakeServer ownServer(&own);
    EXPECT_EQ(&ownServer.wq(), &own);
}

TEST(cNetAbstractClientTest, TimeoutWithoutSlotFailsNamingTheAddressWithoutPort) {
    kovtest::cIOQueue queue;
    cFakeClient client(&queue, 1);
    client.connect(0);
    const kovtest::cDebugCapture debug; // the queue reports its search for an error handler
    try {
        queue.process();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Timeout while establish network connection to 10.0.0.5!");
    }
}

TEST(cNetAbstractClientTest, TimeoutWithSlotTellsItOnceAndStoppedTimeoutNeverRuns) {
    kovtest::cIOQueue queue;
    cFakeClient client(&queue, 1);
    cListener listener;
    client.sigTimeout.connect(krmi::slotCall(listener, &cListener::sltTimeout), 1);
    client.connect(0);
    queue.process();
    queue.process();
    EXPECT_EQ(listener.timeouts, 1);

    client.connect(0);
    client.stopTimeout();
    queue.process();
    EXPECT_EQ(listener.timeouts, 1);
}

TEST(cNetAbstractClientTest, WaitConnectionPollsUntilConnected) {
    struct cCase {
        unsigned int pollsNeeded;
    };
    for (const cCase c : {cCase{0}, cCase{3}}) {
        SCOPED_TRACE(c.pollsNeeded);
        kovtest::cIOQueue queue;
        cFakeClient client(&queue, c.pollsNeeded);
        const kstd::tAutoPtr<kce::cNetAbstractConnection> connection = client.waitConnection();
        EXPECT_TRUE(connection.get());
        EXPECT_EQ(client.polls, c.pollsNeeded);
        EXPECT_EQ(client.handedOut, 1);
    }
}

TEST(cNetAbstractServerTest, AddressCheckThatRefusesAPeerClosesItsSocket) {
    cFakeServer server(nullptr);
    kovtest::cSocketState state;
    {
        kovtest::cFakeSocket socket(state);
        EXPECT_TRUE(server.admitPeer(socket)) << "without a check every peer is admitted";
        EXPECT_EQ(state.closes, 0);
    }

    cListener listener;
    listener.refused = "10.0.0.5";
    server.sigAddressCheck.connect(krmi::slotCall(listener, &cListener::sltCheck), 1);
    struct cCase {
        const char* peer;
        bool admitted;
    };
    for (const cCase& c : {cCase{"10.0.0.5:23", false}, cCase{"127.0.0.1:1233", true}}) {
        SCOPED_TRACE(c.peer);
        kovtest::cSocketState peerState;
        kovtest::cFakeSocket socket(peerState, c.peer);
        EXPECT_EQ(server.admitPeer(socket), c.admitted);
        EXPECT_EQ(peerState.closes, c.admitted ? 0 : 1);
        EXPECT_TRUE(peerState.given.empty());
    }
    EXPECT_EQ(listener.checked, (std::vector<std::string>{"10.0.0.5", "127.0.0.1"}));

    listener.fail = true;
    kovtest::cSocketState failState;
    kovtest::cFakeSocket socket(failState, "127.0.0.1:1233");
    EXPECT_THROW((void)server.admitPeer(socket), kstd::cRuntimeException);
    EXPECT_EQ(failState.closes, 1) << "a failing check refuses the peer";
}

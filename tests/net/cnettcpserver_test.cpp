// The TCP server: accepting and echoing on the loopback interface, its address check, and
// its errors.
#include "kov_core/std/cruntimeexception.h"
#include "nettesthelpers.h"

namespace {

using namespace kovnet;

TEST(cNetTcpServerTest, AcceptsClientAndEchoesBytes) {
    cServer server(true, true);
    cClient client(server.text());
    client.client().connect(2000);
    ASSERT_TRUE(drive([&] { return client.peer && server.peers.size() == 1; }));
    EXPECT_EQ(client.announcements, 1);
    EXPECT_EQ(server.announced, std::vector<std::string>{"127.0.0.1"});
    EXPECT_FALSE(server.server().hasPendingConnection());
    EXPECT_EQ(textOf(client.peer->connection().peer().toString(1)), server.text());
    EXPECT_EQ(textOf(server.peers[0]->connection().peer().toString(0)), "127.0.0.1");

    client.peer->send("hello ");
    client.peer->send("echo");
    ASSERT_TRUE(drive([&] { return client.peer->received.size() >= 10; }));
    EXPECT_EQ(client.peer->received, "hello echo");
    EXPECT_EQ(server.peers[0]->received, "hello echo");
    EXPECT_TRUE(client.peer->errors.empty());
    EXPECT_TRUE(server.peers[0]->errors.empty());
}

/// Refuses every peer and counts the checks.
class cRefuser : public krmi::cConnectable {
public:
    piVoid sltCheck(const kce::cNetAbstractAddress& peer, bool& admitted) {
        checked.push_back(textOf(peer.toString(0)));
        admitted = false;
        return {};
    }
    std::vector<std::string> checked;
};

TEST(cNetTcpServerTest, RefusedPeerIsClosedWithoutBeingRead) {
    cServer server;
    cRefuser refuser;
    server.server().sigAddressCheck.connect(krmi::slotCall(refuser, &cRefuser::sltCheck), 1);
    cClient client(server.text());
    client.client().connect(2000);
    ASSERT_TRUE(drive([&] { return client.peer != nullptr; }));
    client.peer->send("never read");
    ASSERT_TRUE(drive([&] { return client.peer->invalidated == 1; }));
    EXPECT_EQ(client.peer->closedByPeer, 1);
    EXPECT_EQ(refuser.checked, std::vector<std::string>{"127.0.0.1"});
    EXPECT_TRUE(server.announced.empty());
    EXPECT_TRUE(server.peers.empty());
    EXPECT_FALSE(server.server().hasPendingConnection());
}

TEST(cNetTcpServerTest, ReportsAcceptWithoutPeerListenTwiceAndBusyPort) {
    cServer server;
    try {
        (void)server.server().accept();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "No connection waits to be accepted on " + server.text() + "!");
    }
    try {
        server.server().listen();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Server already listens on " + server.text() + "!");
    }
    // Another server cannot take the port while the first listens on it.
    kstd::tAutoPtr<kce::cNetAbstractServer> second =
        makeAddress("ipv4", server.text())->createServer(nullptr);
    try {
        second->listen();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Network operation \"bind\" on " + server.text() + " failed!");
    }
}


TEST(cNetTcpServerTest, PortZeroListensOnAChosenPortThatBothEndsReport) {
    kstd::tAutoPtr<kce::cNetAbstractServer> server =
        makeAddress("ipv4", "127.0.0.1:0")->createServer(nullptr);
    EXPECT_EQ(textOf(server->address().toString(1)), "127.0.0.1:0") << "before listening";
    std::vector<std::unique_ptr<cPeer>> accepted;
    class cAcceptor : public krmi::cConnectable {
    public:
        cAcceptor(kce::cNetAbstractServer& s, std::vector<std::unique_ptr<cPeer>>& out)
            : mServer(s), mOut(out) {}
        piVoid slt(const kce::cNetAbstractAddress&) {
            mOut.push_back(std::make_unique<cPeer>(mServer.accept(), true, false));
            return {};
        }

    private:
        kce::cNetAbstractServer& mServer;
        std::vector<std::unique_ptr<cPeer>>& mOut;
    } acceptor(*server, accepted);
    server->sigNewConnection.connect(krmi::slotCall(acceptor, &cAcceptor::slt), 1);
    server->listen();
    const unsigned int port = server->address().ipAddress().port();
    ASSERT_NE(port, 0U);
    EXPECT_TRUE(server->address().isLoopback());

    const std::string text = textOf(server->address().toString(1));
    EXPECT_EQ(text, "127.0.0.1:" + std::to_string(port));
    cClient client(text);
    client.client().connect(2000);
    ASSERT_TRUE(drive([&] { return client.peer && accepted.size() == 1; }));
    const kce::cNetAbstractConnection& near = client.peer->connection();
    const kce::cNetAbstractConnection& far = accepted[0]->connection();
    EXPECT_EQ(textOf(far.localAddress().toString(1)), text);
    EXPECT_EQ(textOf(near.localAddress().toString(1)), textOf(far.peer().toString(1)));
    EXPECT_NE(near.localAddress().ipAddress().port(), port);
    accepted.clear();
}

} // namespace

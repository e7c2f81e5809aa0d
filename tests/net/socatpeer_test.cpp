// Cross-check against a real peer: socat talks TCP and UDP with the extension's connections
// on the loopback interface. Skipped when socat is not installed.
#include "nettesthelpers.h"
#include "socattesthelpers.h"

namespace {

using namespace kovnet;

class cSocatPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mSocat = findSocat();
        if (mSocat.empty())
            GTEST_SKIP() << "socat is not installed; the cross-check with a real peer is skipped";
    }

    std::string mSocat;
};

TEST_F(cSocatPeerTest, SocatClientGetsItsBytesEchoedByOurServer) {
    cServer server(true, true);
    cSocat socat(mSocat, {"-t", "5", "STDIO", "TCP:" + server.text()});
    ASSERT_TRUE(socat.started());
    socat.write("hello from socat\n");
    socat.closeInput();
    ASSERT_TRUE(drive([&] { return socat.output().size() >= 17; }));
    EXPECT_EQ(socat.output(), "hello from socat\n");
    ASSERT_EQ(server.peers.size(), 1U);
    EXPECT_EQ(server.peers[0]->received, "hello from socat\n");
    // socat's end of input closes its sending direction: reported once, then invalidated.
    ASSERT_TRUE(drive([&] { return server.peers[0]->invalidated == 1; }));
    EXPECT_EQ(server.peers[0]->closedByPeer, 1);
}

TEST_F(cSocatPeerTest, KeptOpenConnectionAnswersAClientThatEndedItsSending) {
    cServer server(true, false);
    cSocat socat(mSocat, {"-t", "30", "STDIO", "TCP:" + server.text()});
    ASSERT_TRUE(socat.started());
    ASSERT_TRUE(drive([&] { return server.peers.size() == 1; }));
    cPeer& peer = *server.peers[0];
    peer.connection().setCloseOnPeerClose(false);
    socat.write("question");
    socat.closeInput(); // socat shuts its sending side and waits for the answer
    ASSERT_TRUE(drive([&] { return peer.closedByPeer == 1; }));
    EXPECT_EQ(peer.received, "question");
    EXPECT_FALSE(peer.connection().isInvalid()); // closing is the owner's
    peer.send("answer");
    ASSERT_TRUE(drive([&] { return socat.output() == "answer"; }));
    EXPECT_EQ(peer.txDone, 1);
    EXPECT_EQ(peer.invalidated, 0);
    peer.connection().invalidateLater();
    EXPECT_TRUE(drive([&] { return socat.ended(); }));
    EXPECT_EQ(peer.invalidated, 1);
    EXPECT_TRUE(peer.errors.empty());
}

TEST_F(cSocatPeerTest, OurClientTalksToSocatEchoServer) {
    cReservedPort port;
    cSocat socat(mSocat, {"TCP-LISTEN:" + std::to_string(port.port()) + ",bind=127.0.0.1,reuseaddr",
                          "PIPE"});
    ASSERT_TRUE(socat.started());
    port.release();
    // socat may not listen yet: a refused attempt is tried again.
    cClient client(port.text());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!client.peer && std::chrono::steady_clock::now() < deadline) {
        const int before = client.announcements;
        client.client().connect(1000);
        (void)drive([&] { return client.announcements > before; });
        if (!client.peer)
            driveFor(20);
    }
    ASSERT_TRUE(client.peer);
    const std::string data = pattern(256u << 10);
    client.peer->send(data);
    ASSERT_TRUE(drive([&] { return client.peer->received.size() >= data.size(); }));
    EXPECT_TRUE(client.peer->received == data);
    EXPECT_TRUE(client.peer->errors.empty());
}

/// Records datagrams with their senders.
class cDatagrams : public krmi::cConnectable {
public:
    piVoid sltFrom(kce::cNetAbstractConnection&, const tByteArray& data,
                   const kce::cNetAbstractAddress& from) {
        datagrams.push_back(textOf(data));
        senders.push_back(textOf(from.toString(0)));
        return {};
    }
    std::vector<std::string> datagrams;
    std::vector<std::string> senders;
};

TEST_F(cSocatPeerTest, DatagramsTravelBothWaysWithSocat) {
    kstd::tAutoPtr<kce::cNetAbstractClient> client =
        makeAddress("udpb", "127.0.0.1:0")->createClient(nullptr);
    client->connect(100);
    kstd::tAutoPtr<kce::cNetAbstractConnection> connection = client->connection();
    ASSERT_TRUE(connection);
    const std::string port = std::to_string(connection->peer().ipAddress().port());
    cDatagrams log;
    connection->sigDataReceivedFrom().connect(krmi::slotCall(log, &cDatagrams::sltFrom), 1);
    connection->receive(true);
    connection->schedule(nullptr);

    {
        SCOPED_TRACE("socat to us");
        cSocat socat(mSocat, {"-u", "STDIO", "UDP-SENDTO:127.0.0.1:" + port});
        ASSERT_TRUE(socat.started());
        socat.write("datagram from socat");
        socat.closeInput();
        ASSERT_TRUE(drive([&] { return !log.datagrams.empty(); }));
        EXPECT_EQ(log.datagrams[0], "datagram from socat");
        EXPECT_EQ(log.senders[0], "127.0.0.1");
    }
    {
        SCOPED_TRACE("us to socat, as a broadcast of the loopback network");
        cSocat socat(mSocat, {"-u", "UDP-RECV:" + port + ",bind=127.255.255.255", "STDOUT"});
        ASSERT_TRUE(socat.started());
        // socat may not be bound yet, and a datagram may be lost: send until one arrives.
        auto next = std::chrono::steady_clock::now();
        const bool arrived = drive([&] {
            if (socat.output().find("datagram from us") != std::string::npos)
                return true;
            if (std::chrono::steady_clock::now() >= next && !connection->isTxBusy()) {
                connection->send(bytesOf("datagram from us"));
                next = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
            }
            return false;
        });
        ASSERT_TRUE(arrived);
    }
}

} // namespace

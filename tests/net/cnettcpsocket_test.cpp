// TCP connections over the loopback interface: the peer's closing, seen with and without
// reception running, and large transfers in packet and continuous reception.
#include "../kov_core/debugcapture.h"
#include "nettesthelpers.h"

namespace {

using namespace kovnet;

/// A connected pair: cServer's one peer and cClient's peer.
struct cPair {
    explicit cPair(bool serverContinuous, bool clientContinuous = true, bool echo = false)
        : server(serverContinuous, echo), client(server.text(), clientContinuous) {
        client.client().connect(2000);
        connected = drive([&] { return client.peer && server.peers.size() == 1; });
    }
    [[nodiscard]] cPeer& near() { return *client.peer; }
    [[nodiscard]] cPeer& far() { return *server.peers[0]; }

    cServer server;
    cClient client;
    bool connected = false;
};

TEST(cNetTcpSocketTest, PeerClosingIsReportedOnceThenInvalidatedLater) {
    // With reception running the end of the stream is read; without it the exception work
    // has to notice the closing on its own.
    for (const bool receiving : {true, false}) {
        SCOPED_TRACE(receiving ? "receiving" : "not receiving");
        cPair pair(receiving);
        ASSERT_TRUE(pair.connected);
        pair.near().connection().invalidate();
        EXPECT_EQ(pair.near().invalidated, 1);
        ASSERT_TRUE(drive([&] { return pair.far().invalidated == 1; }));
        // The closing was reported while the connection was still valid.
        EXPECT_FALSE(pair.far().invalidWhenClosed);
        EXPECT_EQ(pair.far().closedByPeer, 1);
        EXPECT_TRUE(pair.far().connection().isInvalid());
        EXPECT_TRUE(pair.far().errors.empty());
        EXPECT_THROW(pair.far().connection().send(bytesOf("late")), kstd::cAbstractException);
    }
}

TEST(cNetTcpSocketTest, DataSentBeforeClosingIsReadBeforeTheClosingIsReported) {
    cPair pair(false);
    ASSERT_TRUE(pair.connected);
    pair.near().send("last words");
    ASSERT_TRUE(drive([&] { return pair.near().txDone == 1; }));
    pair.near().connection().invalidate();
    {
        // Nobody reads yet: the data waits, the closing is not reported over it, and the
        // waiting data does not wake the exception work again and again.
        const kovtest::cDebugCapture capture;
        driveFor(100);
        EXPECT_EQ(pair.far().closedByPeer, 0);
        std::size_t runs = 0;
        for (std::size_t at = capture.text().find("sltSocketException"); at != std::string::npos;
             at = capture.text().find("sltSocketException", at + 1))
            ++runs;
        EXPECT_LE(runs, 2U);
    }
    pair.far().connection().receive(true);
    ASSERT_TRUE(drive([&] { return pair.far().invalidated == 1; }));
    EXPECT_EQ(pair.far().received, "last words");
    EXPECT_EQ(pair.far().closedByPeer, 1);
}

TEST(cNetTcpSocketTest, PollingCallersSeeDataWithoutTheQueue) {
    cPair pair(false);
    ASSERT_TRUE(pair.connected);
    tByteArray packet;
    packet.setSize(4);
    pair.far().connection().receive(packet);
    // Nothing there yet: a few polls find nothing; data sent afterwards is still seen.
    for (int i = 0; i < 3; ++i)
        pair.far().connection().tryTransfer();
    pair.near().send("ping");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (pair.far().chunks == 0 && std::chrono::steady_clock::now() < deadline)
        pair.far().connection().tryTransfer();
    EXPECT_EQ(textOf(packet), "ping");

    pair.far().connection().receive(packet);
    pair.near().send("pong");
    pair.far().connection().waitRx(5000);
    EXPECT_EQ(textOf(packet), "pong");
    EXPECT_EQ(pair.far().chunks, 2);
}

TEST(cNetTcpSocketTest, LargeTransferArrivesCompleteAndInOrder) {
    const std::string data = pattern(6u << 20);
    {
        SCOPED_TRACE("packet reception");
        cPair pair(false);
        ASSERT_TRUE(pair.connected);
        tByteArray packet;
        packet.setSize(static_cast<unsigned int>(data.size()));
        pair.far().connection().receive(packet);
        tByteArray out = bytesOf(data);
        pair.near().connection().sendRef(kce::cNetAbstractConnection::tByteView(out, 0));
        ASSERT_TRUE(drive([&] { return pair.far().chunks == 1; }, std::chrono::seconds(30)));
        EXPECT_TRUE(textOf(packet) == data);
        EXPECT_TRUE(pair.far().received == data);
        EXPECT_EQ(pair.near().txDone, 1);
        EXPECT_FALSE(pair.near().connection().isTxBusy());
    }
    {
        SCOPED_TRACE("continuous reception through an echo");
        cPair pair(true, true, true);
        ASSERT_TRUE(pair.connected);
        pair.near().send(data);
        ASSERT_TRUE(drive([&] { return pair.near().received.size() >= data.size(); },
                          std::chrono::seconds(30)));
        EXPECT_TRUE(pair.near().received == data);
        EXPECT_GT(pair.near().chunks, 1);
        EXPECT_TRUE(pair.far().errors.empty());
    }
}

} // namespace

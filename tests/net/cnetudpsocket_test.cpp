// "udpb" connections on the loopback interface: datagrams arrive whole with their sender,
// sends go out as broadcasts of the bound network (which the connection names), and binding
// errors reach the user.
#include "kov_core/std/cruntimeexception.h"
#include "nettesthelpers.h"

#include <poll.h>

namespace {

using namespace kovnet;

/// Records every datagram with its sender.
class cDatagramLog : public krmi::cConnectable {
public:
    void watch(kce::cNetAbstractConnection& c) {
        c.sigDataReceivedFrom().connect(krmi::slotCall(*this, &cDatagramLog::sltFrom), 1);
    }
    piVoid sltFrom(kce::cNetAbstractConnection&, const tByteArray& data,
                   const kce::cNetAbstractAddress& from) {
        datagrams.push_back(textOf(data));
        senders.push_back(textOf(from.toString(1)));
        return {};
    }
    std::vector<std::string> datagrams;
    std::vector<std::string> senders;
};

/// A plain datagram socket bound to address:port (port 0: any), with address reuse when
/// asked, as the programs that share the protocol's named ports bind them.
struct cPlainUdp {
    cPlainUdp(const char* address, unsigned int port, bool reuse = false) {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        const int on = 1;
        if (reuse)
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, address, &a.sin_addr);
        socklen_t length = sizeof a;
        bound = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
        text = std::string(address) + ":" + std::to_string(ntohs(a.sin_port));
    }
    ~cPlainUdp() { ::close(fd); }
    cPlainUdp(const cPlainUdp&) = delete;
    cPlainUdp& operator=(const cPlainUdp&) = delete;

    bool sendTo(unsigned int port, const std::string& data) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::sendto(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&a),
                        sizeof a) == static_cast<ssize_t>(data.size());
    }
    /// The next datagram and its sender, waiting at most 5 s; empty sender when none came.
    std::pair<std::string, std::string> receive() const {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1)
            return {};
        char buffer[2048];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n =
            ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        char name[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &from.sin_addr, name, sizeof name);
        return {std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0),
                std::string(name) + ":" + std::to_string(ntohs(from.sin_port))};
    }

    int fd = -1;
    bool bound = false;
    std::string text;
};

/// A "udpb" connection bound to text, taken at once after connect as its users do.
kstd::tAutoPtr<kce::cNetAbstractConnection> bindUdpb(const std::string& text) {
    kstd::tAutoPtr<kce::cNetAbstractClient> client =
        makeAddress("udpb", text)->createClient(nullptr);
    client->connect(100);
    EXPECT_TRUE(client->isConnected());
    return client->connection();
}

TEST(cNetUdpSocketTest, DatagramArrivesWholeWithItsSender) {
    kstd::tAutoPtr<kce::cNetAbstractConnection> connection = bindUdpb("127.0.0.1:0");
    ASSERT_TRUE(connection);
    const unsigned int port = connection->peer().ipAddress().port();
    ASSERT_NE(port, 0U);
    cDatagramLog log;
    log.watch(*connection);
    connection->receive(true);
    connection->schedule(nullptr);

    const cPlainUdp sender("127.0.0.1", 0);
    ASSERT_TRUE(sender.sendTo(port, "first datagram"));
    ASSERT_TRUE(sender.sendTo(port, ""));
    ASSERT_TRUE(sender.sendTo(port, pattern(60000)));
    ASSERT_TRUE(drive([&] { return log.datagrams.size() == 3; }));
    EXPECT_EQ(log.datagrams[0], "first datagram");
    EXPECT_EQ(log.datagrams[1], "");
    EXPECT_TRUE(log.datagrams[2] == pattern(60000));
    EXPECT_EQ(log.senders, std::vector<std::string>(3, sender.text));

    // Polling callers get what arrived from inside tryTransfer, without the queue.
    ASSERT_TRUE(sender.sendTo(port, "polled"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (log.datagrams.size() < 4 && std::chrono::steady_clock::now() < deadline)
        connection->tryTransfer();
    ASSERT_EQ(log.datagrams.size(), 4U);
    EXPECT_EQ(log.datagrams[3], "polled");
}

TEST(cNetUdpSocketTest, SendGoesToTheBroadcastAddressOfTheBoundNetwork) {
    kstd::tAutoPtr<kce::cNetAbstractConnection> connection = bindUdpb("127.0.0.1:0");
    ASSERT_TRUE(connection);
    const unsigned int port = connection->peer().ipAddress().port();
    connection->schedule(nullptr);
    // The loopback network 127.0.0.0/8 has the broadcast address 127.255.255.255.
    const cPlainUdp listener("127.255.255.255", port);
    ASSERT_TRUE(listener.bound);
    // The connection names where its sends go.
    const std::vector<kstd::cAsciiString> targets = connection->sendTargets();
    ASSERT_EQ(targets.size(), 1U);
    EXPECT_EQ(textOf(targets[0]), "127.255.255.255:" + std::to_string(port));
    connection->send(bytesOf("anybody there?"));
    EXPECT_FALSE(connection->isTxBusy());
    const auto [data, from] = listener.receive();
    EXPECT_EQ(data, "anybody there?");
    EXPECT_EQ(from, "127.0.0.1:" + std::to_string(port));
}

TEST(cNetUdpSocketTest, BindFailureAndServerConnection) {
    const cPlainUdp taken("127.0.0.1", 0); // bound without address reuse
    kstd::tAutoPtr<kce::cNetAbstractClient> client =
        makeAddress("udpb", taken.text)->createClient(nullptr);
    client->connect(100);
    EXPECT_FALSE(client->isConnected());
    try {
        (void)client->connection();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Unable to connect to " + taken.text + "!");
    }

    // A datagram server's one connection is its bound socket.
    kstd::tAutoPtr<kce::cNetAbstractServer> server =
        makeAddress("udpb", "127.0.0.1:0")->createServer(nullptr);
    std::vector<std::string> announced;
    class cAnnounced : public krmi::cConnectable {
    public:
        explicit cAnnounced(std::vector<std::string>& out) : mOut(out) {}
        piVoid slt(const kce::cNetAbstractAddress& a) {
            mOut.push_back(textOf(a.toString(0)));
            return {};
        }

    private:
        std::vector<std::string>& mOut;
    } slot(announced);
    server->sigNewConnection.connect(krmi::slotCall(slot, &cAnnounced::slt), 1);
    server->listen();
    ASSERT_TRUE(drive([&] { return !announced.empty(); }));
    EXPECT_EQ(announced, std::vector<std::string>{"127.0.0.1"});
    kstd::tAutoPtr<kce::cNetAbstractConnection> connection = server->accept();
    ASSERT_TRUE(connection);
    EXPECT_NE(connection->peer().ipAddress().port(), 0U);
    EXPECT_FALSE(server->hasPendingConnection());
    EXPECT_THROW((void)server->accept(), kstd::cRuntimeException);
}

TEST(cNetUdpSocketTest, OnlyANamedPortIsShared) {
    // An ephemeral port is the connection's own: a sharing socket bound there would take the
    // answers meant for it.
    kstd::tAutoPtr<kce::cNetAbstractConnection> own = bindUdpb("127.0.0.1:0");
    const unsigned int port = own->localAddress().ipAddress().port();
    ASSERT_NE(port, 0U);
    EXPECT_FALSE(cPlainUdp("127.0.0.1", port, true).bound);

    // A named port is shared with the other programs that bind it with reuse.
    const cPlainUdp first("127.0.0.1", 0, true);
    const unsigned int named = static_cast<unsigned int>(std::stoul(first.text.substr(10)));
    kstd::tAutoPtr<kce::cNetAbstractConnection> shared = bindUdpb(first.text);
    EXPECT_EQ(shared->localAddress().ipAddress().port(), named);
}

} // namespace

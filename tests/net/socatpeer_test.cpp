// Cross-check against a real peer: socat talks TCP and UDP with the extension's connections
// on the loopback interface. Skipped when socat is not installed.
#include "nettesthelpers.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using namespace kovnet;

/// The path of socat on PATH, or empty.
std::string findSocat() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/socat";
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

/// socat run with the given arguments; its standard input and output are pipes of ours.
/// Ended (SIGTERM to its own process id) and reaped when the object goes.
class cSocat {
public:
    cSocat(const std::string& program, const std::vector<std::string>& arguments) {
        int in[2];
        int out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        ::posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::vector<std::string> all{program};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&mPid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            mPid = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        mIn = in[1];
        mOut = out[0];
        ::fcntl(mOut, F_SETFL, O_NONBLOCK);
    }
    ~cSocat() {
        closeInput();
        if (mPid > 0) {
            ::kill(mPid, SIGTERM);
            int status = 0;
            ::waitpid(mPid, &status, 0);
        }
        if (mOut >= 0)
            ::close(mOut);
    }
    cSocat(const cSocat&) = delete;
    cSocat& operator=(const cSocat&) = delete;

    [[nodiscard]] bool started() const { return mPid > 0; }
    void write(const std::string& data) const { (void)!::write(mIn, data.data(), data.size()); }
    void closeInput() {
        if (mIn >= 0)
            ::close(mIn);
        mIn = -1;
    }
    /// Everything socat wrote so far.
    const std::string& output() {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(mOut, buffer, sizeof buffer)) > 0)
            mOutput.append(buffer, static_cast<std::size_t>(n));
        return mOutput;
    }

private:
    pid_t mPid = -1;
    int mIn = -1;
    int mOut = -1;
    std::string mOutput;
};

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
    connection->sigDataReceivedFrom().connect(
        krmi::cDirectLocalSlotCall3<cDatagrams, piVoid, kce::cNetAbstractConnection&,
                                    const tByteArray&, const kce::cNetAbstractAddress&>(
            log, &cDatagrams::sltFrom),
        1);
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

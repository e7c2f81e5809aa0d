// The TCP client: a refused attempt, an attempt that runs out of time (a listener whose
// queue is full drops the handshake), and the blocking wait.
#include "kov_core/std/cruntimeexception.h"
#include "nettesthelpers.h"

#include <filesystem>
#include <functional>
#include <poll.h>

namespace {

using namespace kovnet;

/// A loopback port with a socket bound to it that does not listen: connecting is refused.
struct cClosedPort {
    cClosedPort() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
        text = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    }
    ~cClosedPort() { ::close(fd); }
    cClosedPort(const cClosedPort&) = delete;
    cClosedPort& operator=(const cClosedPort&) = delete;

    int fd = -1;
    std::string text;
};

/// A loopback listener with a queue of one that already holds a connection, so the next
/// handshake is dropped and its attempt hangs.
struct cFullListener {
    cFullListener() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
        ::listen(listener, 0);
        queued = ::socket(AF_INET, SOCK_STREAM, 0);
        filled = ::connect(queued, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        text = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    }
    ~cFullListener() {
        ::close(queued);
        ::close(listener);
    }
    cFullListener(const cFullListener&) = delete;
    cFullListener& operator=(const cFullListener&) = delete;

    int listener = -1;
    int queued = -1;
    bool filled = false;
    std::string text;
};

/// Counts timeouts.
class cTimeoutLog : public krmi::cConnectable {
public:
    piVoid sltTimeout() {
        ++timeouts;
        return {};
    }
    int timeouts = 0;
};

TEST(cNetTcpClientTest, RefusedAttemptIsAnnouncedOnceAndCarriesItsError) {
    cClosedPort port;
    cClient client(port.text);
    cTimeoutLog log;
    client.client().sigTimeout.connect(krmi::slotCall(log, &cTimeoutLog::sltTimeout), 1);
    client.client().connect(500);
    ASSERT_TRUE(drive([&] { return client.announcements == 1; }));
    EXPECT_FALSE(client.client().isConnected());
    EXPECT_EQ(client.peer, nullptr);
    try {
        (void)client.client().connection();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Unable to connect to " + port.text + "!");
        const kstd::cAbstractException* cause = e.history();
        ASSERT_NE(cause, nullptr);
        EXPECT_EQ(kovtest::exceptionText(*cause), "OS-Error while trying operation \"connect\"!");
    }
    // The attempt has ended: its timeout does not run any more.
    driveFor(700);
    EXPECT_EQ(log.timeouts, 0);
    EXPECT_EQ(client.announcements, 1);
}

TEST(cNetTcpClientTest, AttemptThatHangsEndsWithTheTimeout) {
    cFullListener listener;
    ASSERT_TRUE(listener.filled);
    {
        SCOPED_TRACE("timeout slot connected");
        cClient client(listener.text);
        cTimeoutLog log;
        client.client().sigTimeout.connect(krmi::slotCall(log, &cTimeoutLog::sltTimeout), 1);
        client.client().connect(100);
        ASSERT_TRUE(drive([&] { return log.timeouts == 1; }));
        EXPECT_EQ(client.announcements, 0);
        EXPECT_FALSE(client.client().isConnected());
        // Once the time is over the attempt is given up.
        EXPECT_THROW(client.client().poll(), kstd::cRuntimeException);
        EXPECT_THROW((void)client.client().connection(), kstd::cRuntimeException);
    }
    {
        SCOPED_TRACE("nobody listens to the timeout");
        cClient client(listener.text);
        client.client().connect(100);
        std::string error;
        const cQueueTick tick;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (error.empty() && std::chrono::steady_clock::now() < deadline) {
            try {
                kpi::system().workQueue.process();
            } catch (const kstd::cRuntimeException& e) {
                error = kovtest::exceptionText(e);
            }
        }
        EXPECT_EQ(error, "Timeout while establish network connection to 127.0.0.1!");
        EXPECT_EQ(client.announcements, 0);
    }
}

/// The number of descriptors this process has open.
int openDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

TEST(cNetTcpClientTest, TimedOutAttemptIsClosedBeforeTheTimeoutIsAnnounced) {
    // A socket left open would still complete its handshake once the listener's queue has
    // room, and a retry would then stand beside it at the server.
    cFullListener listener;
    ASSERT_TRUE(listener.filled);
    cClient client(listener.text);
    const int before = openDescriptors();
    int atTimeout = -1;
    struct cProbe : krmi::cConnectable {
        std::function<void()> onTimeout;
        piVoid sltTimeout() {
            onTimeout();
            return {};
        }
    } probe;
    probe.onTimeout = [&] { atTimeout = openDescriptors(); };
    client.client().sigTimeout.connect(krmi::slotCall(probe, &cProbe::sltTimeout), 1);
    client.client().connect(100);
    EXPECT_EQ(openDescriptors(), before + 1) << "the attempt's socket";
    ASSERT_TRUE(drive([&] { return atTimeout != -1; }));
    EXPECT_EQ(atTimeout, before);
    // Room in the queue now: nothing of the abandoned attempt arrives.
    ASSERT_EQ(::close(listener.queued), 0);
    listener.queued = -1;
    const int accepted = ::accept4(listener.listener, nullptr, nullptr, SOCK_NONBLOCK);
    if (accepted >= 0)
        ::close(accepted); // the connection that filled the queue
    driveFor(1500);
    pollfd watch{listener.listener, POLLIN, 0};
    EXPECT_EQ(::poll(&watch, 1, 0), 0) << "a connection of the abandoned attempt came in";
    EXPECT_EQ(client.announcements, 0);
}

TEST(cNetTcpClientTest, WaitConnectionEndsWithConnectionOrError) {
    cServer server;
    kstd::tAutoPtr<kce::cNetAbstractClient> client =
        makeAddress("ipv4", server.text())->createClient(nullptr);
    EXPECT_THROW(client->poll(), kstd::cRuntimeException); // no attempt yet
    client->connect(5000);
    kstd::tAutoPtr<kce::cNetAbstractConnection> connection = client->waitConnection();
    ASSERT_TRUE(connection);
    EXPECT_TRUE(client->isConnected());
    EXPECT_FALSE(client->connection()); // handed over once

    cClosedPort port;
    kstd::tAutoPtr<kce::cNetAbstractClient> refused =
        makeAddress("ipv4", port.text)->createClient(nullptr);
    refused->connect(5000);
    EXPECT_THROW((void)refused->waitConnection(), kstd::cRuntimeException);
}

} // namespace

// The remote-control server over loopback: replies of printing, ending and failing scripts,
// keep, refused HTTP requests, a long script ended by NUL, and two clients at once (one of them
// socat).
#include "../kov_core/pi/worktesthelpers.h"
#include "../mod_serialnumberprovider/serialtestapp.h"
#include "mod_remotecontrol/ccomponent.h"

#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractipaddress.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

extern char** environ;

namespace {

/// A plain non-blocking TCP client of 127.0.0.1.
class cClient {
public:
    explicit cClient(unsigned int port) {
        mFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        // The listening socket's backlog completes the connect before the server accepts.
        EXPECT_EQ(::connect(mFd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << errno;
        ::fcntl(mFd, F_SETFL, O_NONBLOCK);
    }
    ~cClient() { ::close(mFd); }
    cClient(const cClient&) = delete;
    cClient& operator=(const cClient&) = delete;

    /// Sends all of text (the socket may take it in parts; wait runs while it is full).
    void send(const std::string& text, const std::function<void()>& wait = {}) {
        std::size_t done = 0;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (done < text.size() && std::chrono::steady_clock::now() < limit) {
            const ssize_t n = ::send(mFd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
            if (n > 0)
                done += static_cast<std::size_t>(n);
            else if (errno != EAGAIN && errno != EWOULDBLOCK)
                break; // closed by the server
            else if (wait)
                wait();
            else
                ::usleep(1000);
        }
        EXPECT_EQ(done, text.size());
    }
    /// Reads what is there; false when nothing came.
    bool pump() {
        char buf[4096];
        bool any = false;
        for (;;) {
            const ssize_t n = ::recv(mFd, buf, sizeof buf, 0);
            if (n > 0) {
                received.append(buf, static_cast<std::size_t>(n));
                any = true;
            } else {
                if (n == 0)
                    closed = true;
                return any;
            }
        }
    }

    std::string received;
    bool closed = false;

private:
    int mFd = -1;
};

/// Runs the main queue (with a short tick) until done or 10 s.
bool drive(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    kpi::cWork tick;
    tick.setName("test tick");
    kpi::system().workQueue.addJob(tick);
    tick.start(5, kpi::cWork::Periodic);
    return kovtest::processUntil(kpi::system().workQueue, done, limit);
}

class cRemoteControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        try {
            (void)kpi::system().coreExtensionMgr.createNetAddress("ipv4");
        } catch (const kstd::cAbstractException&) {
            kpi::system().coreExtensionMgr.load(kucs::cString(KOV_NET_EXTENSION));
        }
    }

    cRemoteControlTest() {
        component = make("127.0.0.1:0");
        port = component->server().address()->isIPAddress()->port();
    }
    ~cRemoteControlTest() override { delete component; }

    krd::cComponent* make(const char* address) {
        ksa::cSerializeBinary s;
        s.setPreferNoLabels(false);
        s.newLabel("Address").store(kstd::cAsciiString(address));
        kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> parameters;
        s.swapData(parameters);
        ksa::cReferenceFrame frame;
        const auto& constant = parameters;
        frame.addRef(constant, false, false);
        return new krd::cComponent(app.componentMgr(), frame);
    }
    /// Sends text as one client and waits until the connection closes or limit passes.
    std::string exchange(cClient& client, const std::string& text,
                         const std::function<bool()>& done) {
        client.send(text);
        drive([&] { return (client.pump(), done()); });
        return client.received;
    }

    serialtest::cSerialTestApp app;
    krd::cComponent* component = nullptr;
    unsigned int port = 0;
};

TEST_F(cRemoteControlTest, ScriptRepliesAndCloses) {
    cClient client(port);
    EXPECT_EQ(exchange(client, "print(\"A\"); print(\"B\");", [&] { return client.closed; }),
              "#10 A\n#10 B\n#00\n");
    EXPECT_TRUE(client.closed);
}

TEST_F(cRemoteControlTest, KeepHoldsTheConnectionOpen) {
    cClient client(port);
    const auto ended = [&] { return client.received.find("#00\n") != std::string::npos; };
    exchange(client, "keepprint(1);", ended);
    EXPECT_EQ(client.received, "#10 1\n#00\n");
    client.received.clear();
    exchange(client, "print(2);", ended);
    EXPECT_EQ(client.received, "#10 2\n#00\n");
    client.received.clear();
    // "keep" alone runs nothing and gets no reply.
    client.send("keep");
    (void)drive([] { return false; }, std::chrono::milliseconds(300));
    client.pump();
    EXPECT_EQ(client.received, "");
    EXPECT_FALSE(client.closed);
}

TEST_F(cRemoteControlTest, ErrorsAndNonAsciiText) {
    cClient client(port);
    exchange(client, "print(\"\xC3\xA9\");", [&] { return client.closed; });
    EXPECT_EQ(client.received.substr(0, 5), "#10 ?");
    cClient failing(port);
    const std::string replies = exchange(failing, "int x = ;", [&] { return failing.closed; });
    EXPECT_EQ(replies.rfind("#01 ", 0), 0u) << replies;
    EXPECT_EQ(replies.find("#00"), std::string::npos) << replies;
}

TEST_F(cRemoteControlTest, NewerBlockReplacesTheRunningScript) {
    cClient client(port);
    client.send("int i = 0; while (true) { i++; }");
    // Past the quiet interval that ends a block sent without NUL.
    (void)drive([] { return false; }, std::chrono::milliseconds(800));
    exchange(client, "print(2);", [&] { return client.closed; });
    EXPECT_EQ(client.received, "#10 2\n#00\n");
}

TEST_F(cRemoteControlTest, HttpRequestIsRefused) {
    cClient client(port);
    exchange(client, "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n", [&] { return client.closed; });
    EXPECT_TRUE(client.closed);
    EXPECT_EQ(client.received, "");
}

TEST_F(cRemoteControlTest, LongScriptEndedByNulRunsOnce) {
    std::string script = "int n = 0;\n";
    while (script.size() < 200 * 1024)
        script += "n = n + 1; // padding the script well past one receive\n";
    script += "print(n);";
    script.push_back('\0');
    cClient client(port);
    // Writes of 1000 bytes back to back; the server reads while the socket is full.
    const auto run = [] { (void)drive([] { return false; }, std::chrono::milliseconds(1)); };
    for (std::size_t at = 0; at < script.size(); at += 1000)
        client.send(script.substr(at, 1000), run);
    drive([&] { return (client.pump(), client.closed); });
    ASSERT_EQ(client.received.rfind("#10 ", 0), 0u) << client.received.substr(0, 200);
    EXPECT_EQ(client.received.find("#10 ", 1), std::string::npos);
    EXPECT_EQ(client.received.substr(client.received.size() - 4), "#00\n");
}

TEST_F(cRemoteControlTest, TwoClientsGetTheirOwnReplies) {
    if (::access("/usr/bin/socat", X_OK) != 0)
        GTEST_SKIP() << "socat is not installed";
    int out[2];
    int in[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::string target = "TCP:127.0.0.1:" + std::to_string(port);
    std::string program = "/usr/bin/socat";
    std::string dash = "-";
    char* argv[] = {program.data(), dash.data(), target.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);

    cClient ours(port);
    ours.send("keepprint(\"ours\");");
    const std::string theirs = "keepprint(\"socat\");";
    ASSERT_EQ(::write(in[1], theirs.data(), theirs.size()), static_cast<ssize_t>(theirs.size()));
    std::string fromSocat;
    drive([&] {
        char buf[256];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n > 0)
            fromSocat.append(buf, static_cast<std::size_t>(n));
        ours.pump();
        return fromSocat.find("#00\n") != std::string::npos &&
               ours.received.find("#00\n") != std::string::npos;
    });
    EXPECT_EQ(fromSocat, "#10 socat\n#00\n");
    EXPECT_EQ(ours.received, "#10 ours\n#00\n");
    ::close(in[1]);
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    ::close(out[0]);
}

TEST(cRemoteControlAddressTest, OnlyLoopbackAddresses) {
    serialtest::cSerialTestApp app;
    try {
        (void)kpi::system().coreExtensionMgr.createNetAddress("ipv4");
    } catch (const kstd::cAbstractException&) {
        kpi::system().coreExtensionMgr.load(kucs::cString(KOV_NET_EXTENSION));
    }
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("Address").store(kstd::cAsciiString("10.1.2.3:1233"));
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> parameters;
    s.swapData(parameters);
    ksa::cReferenceFrame frame;
    const auto& constant = parameters;
    frame.addRef(constant, false, false);
    EXPECT_THROW(krd::cComponent(app.componentMgr(), frame), kstd::cAbstractException);
}

} // namespace

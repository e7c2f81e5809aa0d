// The remote-control server over loopback: replies of printing, ending and failing scripts,
// keep, refused HTTP requests, a long script ended by NUL, and two clients at once (one of them
// socat).
#include "../kov_core/debugcapture.h"
#include "../kov_core/pi/worktesthelpers.h"
#include "../mod_serialnumberprovider/serialtestapp.h"
#include "../net/socattesthelpers.h"
#include "../support/testpaths.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractipaddress.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "mod_remotecontrol/ccomponent.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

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
    ~cClient() {
        if (mFd >= 0)
            ::close(mFd);
    }
    /// Ends our sending as socat and nc do at the end of their input; reading goes on.
    void shutdownSending() const { ::shutdown(mFd, SHUT_WR); }
    /// Ends sending and reading; the socket stays open.
    void shutdownBoth() const { ::shutdown(mFd, SHUT_RDWR); }
    /// Ends reading only; the socket stays open and sends nothing.
    void shutdownReading() const { ::shutdown(mFd, SHUT_RD); }
    /// Closes the socket as a client that ends does.
    void close() {
        ::close(mFd);
        mFd = -1;
    }
    /// The client's own port.
    [[nodiscard]] unsigned int localPort() const {
        sockaddr_in a{};
        socklen_t size = sizeof a;
        ::getsockname(mFd, reinterpret_cast<sockaddr*>(&a), &size);
        return ntohs(a.sin_port);
    }
    cClient(const cClient&) = delete;
    cClient& operator=(const cClient&) = delete;

    /// Sends all of text (the socket may take it in parts; wait runs while it is full).
    void send(const std::string& text, const std::function<void()>& wait = {}) {
        EXPECT_EQ(sendAll(text, wait), text.size());
    }
    /// Sends text until the server closes; returns the bytes sent.
    std::size_t sendAll(const std::string& text, const std::function<void()>& wait = {}) {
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
        return done;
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
                // The end, or a reset when the server closed with our text unread.
                if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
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

    cRemoteControlTest() { restart(); }
    ~cRemoteControlTest() override { delete component; }

    /// Replaces the component with one made with these settings.
    void restart(const char* allowedUsers = nullptr, unsigned int maxHeldText = 0,
                 unsigned int scriptTimeLimit = 0, unsigned int scriptMemoryLimit = 0) {
        delete component;
        component =
            make("127.0.0.1:0", allowedUsers, maxHeldText, scriptTimeLimit, scriptMemoryLimit);
        port = component->server().address()->isIPAddress()->port();
    }

    /// A component on address; the settings are given when not null or 0.
    krd::cComponent* make(const char* address, const char* allowedUsers = nullptr,
                          unsigned int maxHeldText = 0, unsigned int scriptTimeLimit = 0,
                          unsigned int scriptMemoryLimit = 0) {
        ksa::cSerializeBinary s;
        s.setPreferNoLabels(false);
        s.newLabel("Address").store(kstd::cAsciiString(address));
        if (allowedUsers)
            s.newLabel("AllowedUsers").store(kstd::cAsciiString(allowedUsers));
        if (maxHeldText != 0)
            s.newLabel("MaxHeldText").store(maxHeldText);
        if (scriptTimeLimit != 0)
            s.newLabel("ScriptTimeLimit").store(scriptTimeLimit);
        if (scriptMemoryLimit != 0)
            s.newLabel("ScriptMemoryLimit").store(scriptMemoryLimit);
        kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> parameters;
        s.swapData(parameters);
        ksa::cReferenceFrame frame;
        const auto& constant = parameters;
        frame.addRef(constant, false, false);
        auto* const made = new krd::cComponent(app.componentMgr(), frame);
        // The host's loader applies the settings once every module is configured.
        made->applySettings();
        return made;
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

TEST_F(cRemoteControlTest, ATakenPortLeavesTheSecondServerStoppedAndTheFirstServing) {
    // A second component on the first one's port loads: its server stays stopped.
    std::unique_ptr<krd::cComponent> second(make(("127.0.0.1:" + std::to_string(port)).c_str()));
    EXPECT_EQ(second->server().address(), nullptr);
    cClient client(port);
    EXPECT_EQ(exchange(client, "print(\"A\");", [&] { return client.closed; }), "#10 A\n#00\n");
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
    const std::string socatPath = kovnet::findSocat();
    if (socatPath.empty())
        GTEST_SKIP() << "socat is not installed";
    kovnet::cSocat socat(socatPath, {"-", "TCP:127.0.0.1:" + std::to_string(port)});
    ASSERT_TRUE(socat.started());

    cClient ours(port);
    ours.send("keepprint(\"ours\");");
    socat.write("keepprint(\"socat\");");
    drive([&] {
        ours.pump();
        return socat.output().find("#00\n") != std::string::npos &&
               ours.received.find("#00\n") != std::string::npos;
    });
    EXPECT_EQ(socat.output(), "#10 socat\n#00\n");
    EXPECT_EQ(ours.received, "#10 ours\n#00\n");
}

TEST_F(cRemoteControlTest, ClientThatEndsItsSendingGetsTheReply) {
    struct cCase {
        const char* what;
        const char* script;
        const char* replies; ///< what the reply starts with
    };
    const cCase cases[] = {
        {"a script", "print(\"half\");", "#10 half\n#00\n"},
        {"keep: the connection still closes after the reply", "keepprint(\"kept\");",
         "#10 kept\n#00\n"},
        {"a script that fails to compile", "int x = ;", "#01 "},
        {"a script that runs on: the client still reads", "pause(1000); print(\"late\");",
         "#10 late\n#00\n"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        cClient client(port);
        client.send(c.script);
        client.shutdownSending();
        drive([&] { return (client.pump(), client.closed); });
        EXPECT_EQ(client.received.rfind(c.replies, 0), 0U) << client.received;
        EXPECT_TRUE(client.closed);
    }
    const std::string socatPath = kovnet::findSocat();
    if (socatPath.empty())
        GTEST_SKIP() << "socat is not installed";
    // socat shuts its sending side at the end of its input and waits for the reply.
    kovnet::cSocat socat(socatPath, {"-t", "30", "-", "TCP:127.0.0.1:" + std::to_string(port)});
    ASSERT_TRUE(socat.started());
    socat.write("print(\"socat\");");
    socat.closeInput();
    EXPECT_TRUE(drive([&] { return socat.ended(); }));
    EXPECT_EQ(socat.output(), "#10 socat\n#00\n");
    drive([&] { return component->server().connectionCount() == 0; });
    EXPECT_EQ(component->server().connectionCount(), 0U);
}

// A script whose client is gone (closed its socket, shut it for reading, ended) is stopped
// within a second, with or without keep, and says so; the connection goes.
TEST_F(cRemoteControlTest, AScriptWhoseClientIsGoneIsStopped) {
    struct cCase {
        const char* what;
        const char* prefix;
        bool halfCloseFirst; ///< shut the sending side before the end, as socat does
        enum { Close, ShutBoth, ShutReading } end; ///< the shut ones keep the socket
    };
    const cCase cases[] = {
        {"closed", "", false, cCase::Close},
        {"sending shut, then closed", "", true, cCase::Close},
        {"keep, then closed", "keep", false, cCase::Close},
        {"both sides shut, socket kept", "", false, cCase::ShutBoth},
        {"reading shut, socket kept", "", false, cCase::ShutReading},
        {"keep, reading shut, socket kept", "keep", false, cCase::ShutReading},
    };
    const std::string endless = "int i = 0; while (true) { i++; }";
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        kovtest::cDebugCapture debug;
        cClient client(port);
        const unsigned int clientPort = client.localPort();
        client.send(c.prefix + endless + std::string(1, '\0'));
        if (c.halfCloseFirst)
            client.shutdownSending();
        // The script runs (a quiet connection is no end).
        ASSERT_TRUE(drive([&] { return component->server().connectionCount() == 1; }));
        ASSERT_FALSE(drive([&] { return component->server().connectionCount() == 0; },
                           std::chrono::milliseconds(300)));
        const auto end = std::chrono::steady_clock::now();
        switch (c.end) {
        case cCase::Close: client.close(); break;
        case cCase::ShutBoth: client.shutdownBoth(); break;
        case cCase::ShutReading: client.shutdownReading(); break;
        }
        EXPECT_TRUE(drive([&] { return component->server().connectionCount() == 0; }));
        EXPECT_LT(std::chrono::steady_clock::now() - end, std::chrono::seconds(2));
        EXPECT_TRUE(debug.contains("Remote script from 127.0.0.1:" + std::to_string(clientPort) +
                                   " stopped: its client closed the connection."))
            << debug.text();
    }
    const std::string socatPath = kovnet::findSocat();
    if (socatPath.empty())
        GTEST_SKIP() << "socat is not installed";
    // socat ends half a second after its input: the script it sent goes with it.
    kovnet::cSocat socat(socatPath, {"-t", "0.5", "-", "TCP:127.0.0.1:" + std::to_string(port)});
    ASSERT_TRUE(socat.started());
    socat.write(endless + std::string(1, '\0'));
    socat.closeInput();
    EXPECT_TRUE(drive([&] { return socat.ended(); }));
    EXPECT_TRUE(drive([&] { return component->server().connectionCount() == 0; }));
}

// A reply that cannot be sent (the client reads nothing, or has gone) ends that connection
// only: the host serves the next client as before.
TEST_F(cRemoteControlTest, AFailedReplyEndsOnlyItsConnection) {
    // About 25 MiB of replies: more than the sockets buffer.
    const std::string script =
        std::string("string s = \"x\"; for (int i = 0; i < 16; i++) s = s + s; "
                    "for (int k = 0; k < 400; k++) print(s);") +
        '\0';
    struct cCase {
        const char* what;
        bool closes; ///< the client closes once served, else stays and never reads
    };
    const cCase cases[] = {{"a client that reads nothing", false},
                           {"a client that closes at once", true}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto silent = std::make_unique<cClient>(port);
        silent->send(script);
        ASSERT_TRUE(drive([&] { return component->server().connectionCount() == 1; }));
        if (c.closes)
            silent.reset();
        EXPECT_TRUE(drive([&] { return component->server().connectionCount() == 0; },
                          std::chrono::seconds(30)));
        cClient next(port);
        EXPECT_EQ(exchange(next, "print(2);", [&] { return next.closed; }), "#10 2\n#00\n");
    }
}

TEST_F(cRemoteControlTest, OnlyTheHostsUserAndAllowedUsersAreServed) {
    const std::string socatPath = kovnet::findSocat();
    if (socatPath.empty())
        GTEST_SKIP() << "socat is not installed";
    struct cCase {
        const char* what;
        bool asNobody;        ///< the client runs as user nobody (else as the test)
        const char* allowed;  ///< the AllowedUsers setting
        const char* replies;  ///< what the client gets
    };
    const cCase cases[] = {
        {"the host's own user", false, "", "#10 1\n#00\n"},
        {"another user", true, "", ""},
        {"another user, allowed by name", true, "daemon, nobody", "#10 1\n#00\n"},
        {"another user, allowed by id", true, "65534", "#10 1\n#00\n"},
    };
    bool skipped = false;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (!kovnet::canRunPeer(c.asNobody, skipped))
            continue;
        restart(c.allowed);
        const std::vector<std::string> arguments{"-t", "30", "-",
                                                 "TCP:127.0.0.1:" + std::to_string(port)};
        const std::unique_ptr<kovnet::cSocat> socat =
            kovnet::startSocat(socatPath, c.asNobody, arguments);
        ASSERT_TRUE(socat->started());
        socat->write("print(1);");
        socat->closeInput();
        EXPECT_TRUE(drive([&] { return socat->ended(); }));
        EXPECT_EQ(socat->output(), c.replies);
    }
    if (skipped)
        GTEST_SKIP() << kovnet::cOtherUsersSkipped;
}

TEST_F(cRemoteControlTest, UnknownAllowedUserIsRefused) {
    EXPECT_THROW(make("127.0.0.1:0", "no-such-user-here"), kstd::cAbstractException);
}

TEST_F(cRemoteControlTest, ScriptTextOfAllConnectionsIsBounded) {
    restart(nullptr, 256 * 1024);
    const std::string padding = "//" + std::string(100 * 1024, 'x') + "\n";
    const auto ended = [](const cClient& c) { return c.received.find("#00\n") != std::string::npos; };
    // Both clients end scripts with NUL, so that text after a NUL waits for the next one.
    cClient first(port);
    exchange(first, std::string("keepprint(\"a\");\0", 17), [&] { return ended(first); });
    first.received.clear();
    first.send("print(\"a2\");" + padding);
    ASSERT_TRUE(drive([&] { return component->server().heldText() >= padding.size(); }));

    cClient second(port);
    exchange(second, std::string("keepprint(\"b\");\0", 17), [&] { return ended(second); });
    second.received.clear();
    // The second client's text would pass the budget: refused, closed; the first goes on.
    const auto run = [] { (void)drive([] { return false; }, std::chrono::milliseconds(1)); };
    (void)second.sendAll(padding + padding, run);
    drive([&] { return (second.pump(), second.closed); });
    EXPECT_EQ(second.received, "#01 Too much script text held, try again later!\n");
    exchange(first, std::string(1, '\0'), [&] { return ended(first); });
    EXPECT_EQ(first.received, "#10 a2\n#00\n");
    EXPECT_EQ(component->server().heldText(), 0U);
}

TEST_F(cRemoteControlTest, ScriptTimeLimitStopsAScriptThatRunsOn) {
    restart(nullptr, 0, 1000);
    cClient endless(port);
    exchange(endless, std::string("int i = 0; while (true) { i++; }\0", 33),
             [&] { return endless.closed; });
    EXPECT_EQ(endless.received, "#01 Script stopped: it ran longer than 1000 ms!\n");
    // A script within the limit runs as before.
    cClient quick(port);
    EXPECT_EQ(exchange(quick, "print(1);", [&] { return quick.closed; }), "#10 1\n#00\n");
}

TEST_F(cRemoteControlTest, ScriptMemoryLimitStopsAScriptWhoseValuesHoldTooMuch) {
    restart(nullptr, 0, 0, 1 << 20);
    cClient growing(port);
    const std::string reply =
        exchange(growing, "string s = \"ab\"; string[] a; while (true) { s += s; a.append(s); }",
                 [&] { return growing.closed; });
    EXPECT_EQ(reply.rfind("#01 Runtime Error 1604: Size ", 0), 0u) << reply;
    EXPECT_NE(reply.find("of all values together exceeds the limit 1048576!"), std::string::npos)
        << reply;
    // Each script has its own values.
    cClient quick(port);
    EXPECT_EQ(exchange(quick, "string s = \"ab\"; s *= 100000; print(s.length());",
                       [&] { return quick.closed; }),
              "#10 200002\n#00\n");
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

// The telnet remote-command client: the receive filter, the split of output and exit status,
// and the dialogue with scripted peers on the loopback interface (prompts split over
// blocks, what goes out on the wire, and every failure reported once).
#include "telnettesthelpers.h"

#include <gtest/gtest.h>

using namespace kovtelnet;

namespace {

constexpr const char* cSent = "ls;A=$?; echo; echo $A; exit;";

/// A client of the server's address.
std::unique_ptr<cTelnetClient> clientOf(const std::string& address, const char* command,
                                        const char* user, const char* password,
                                        const char* prompt) {
    kstd::tAutoPtr<kce::cNetAbstractAddress> target = makeAddress("ipv4", address);
    return std::make_unique<cTelnetClient>(*target, command, user, password, *user != '\0',
                                           *password != '\0', prompt, nullptr);
}

/// A scripted peer and a client of it, connected.
class cTelnetDialogueTest : public ::testing::Test {
protected:
    void start(const char* command, const char* user, const char* password, const char* prompt) {
        client = clientOf(server.text(), command, user, password, prompt);
        ASSERT_TRUE(drive([&] { return !server.peers.empty(); }));
    }
    cPeer& peer() { return *server.peers[0]; }
    /// Sends text from the peer and runs the queue until the client's output ends with it
    /// filtered, so that the next text arrives in a block of its own.
    void block(const std::string& text, const std::string& filtered) {
        peer().send(text);
        ASSERT_TRUE(drive([&] {
            const std::string out = textOf(client->output());
            return out.size() >= filtered.size() &&
                   out.compare(out.size() - filtered.size(), filtered.size(), filtered) == 0;
        }));
    }
    bool receivedBy(const std::string& text) {
        return drive([&] { return peer().received == text; });
    }
    std::string failureText() {
        return client->failure() != nullptr ? chainText(*client->failure()) : "(none)";
    }

    cServer server;
    std::unique_ptr<cTelnetClient> client;
};

} // namespace

TEST(cTelnetClientTest, FilterDropsLineEndsUntilTheCommandAndAppliesBackspacesPerBlock) {
    const struct {
        const char* before; // output already collected
        std::string block;
        bool keepLineEnds;
        const char* expected;
    } cases[] = {
        {"", "ab\bc", false, "ac"},
        {"p", "\bxy", false, "pxy"},           // text of earlier blocks is never taken back
        {"", "a\b\b\bb", false, "b"},          // more backspaces than text of the block
        {"", "lo\r\ngin: ", false, "login: "}, // prompts match across line breaks
        {"", "a\r\nb\r", true, "a\r\nb\r"},    // after the command every byte but backspaces
        {"", "\xff\xfd\x01z", false, "\xff\xfd\x01z"}, // option bytes are text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        kstd::cAsciiString out(c.before);
        cTelnetClient::filterBlock(c.block.data(), static_cast<unsigned int>(c.block.size()),
                                   c.keepLineEnds, out);
        EXPECT_EQ(textOf(out), c.expected);
    }
}

TEST(cTelnetClientTest, SplitTakesTheLastLineAsStatusAndKeepsTheOutputBeforeIt) {
    const std::string echo = std::string(cSent) + "\r\n";
    const struct {
        std::string text;
        bool ok;
        int status;
        const char* output;
    } cases[] = {
        {echo + "file1\r\nfile2\r\n\r\n0\r\n", true, 0, "file1\r\nfile2\r"},
        {echo + "\r\n2\r\n", true, 2, ""},
        {"\r\n\r\n7", true, 7, ""},                   // no echo, no final line end
        {echo + "x\r\n\r\n-1\r\n", true, -1, "x\r"},  // one CR and one LF only
        {"", false, 0, ""},                           // nothing arrived
        {echo, false, 0, ""},                         // the echo and nothing after it
        {echo + "partial\r\n", false, 0, ""},         // the status line never came
        {echo + "\r\n99999999999\r\n", false, 0, ""}, // no 32-bit status
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        kstd::cAsciiString text(c.text.c_str());
        int status = 42;
        ASSERT_EQ(cTelnetClient::splitResult(text, cSent, status), c.ok);
        if (c.ok) {
            EXPECT_EQ(status, c.status);
            EXPECT_EQ(textOf(text), c.output);
        } else {
            EXPECT_EQ(status, 42);
            EXPECT_EQ(textOf(text), c.text);
        }
    }
}

TEST(cTelnetClientTest, FirstStateFollowsTheUserAndPasswordFlags) {
    cServer server;
    const struct {
        const char* user;
        const char* password;
        int state;
    } cases[] = {{"u", "p", cTelnetClient::WaitLogin},
                 {"u", "", cTelnetClient::WaitLogin},
                 {"", "p", cTelnetClient::WaitPassword},
                 {"", "", cTelnetClient::WaitShell}};
    for (const auto& c : cases)
        EXPECT_EQ(clientOf(server.text(), "ls", c.user, c.password, "")->state(), c.state);
}

TEST(cTelnetClientTest, LineBreaksInUserPasswordOrCommandAreRefusedBeforeConnecting) {
    cServer server;
    const struct {
        const char* command;
        const char* user;
        const char* password;
        const char* what;
    } cases[] = {{"ls", "root\nrm -rf /", "p", "user"},
                 {"ls", "root", "secret\r", "password"},
                 {"ls\nreboot", "", "", "command"}};
    for (const auto& c : cases) {
        EXPECT_EQ(runtimeErrorOf(
                      [&] { (void)clientOf(server.text(), c.command, c.user, c.password, ""); }),
                  "Telnet " + std::string(c.what) + " must not hold a line break!");
    }
    driveFor(50);
    EXPECT_TRUE(server.announced.empty());
}

TEST_F(cTelnetDialogueTest, SplitPromptsAreAnsweredAndTheCommandGoesOutWithItsSuffix) {
    start("ls", "tester", "secret", "~ # ");
    cFinishedLog log(*client);
    block("\xff\xfd\x01\r\nDebian\r\nlog", "Debianlog");
    EXPECT_EQ(client->state(), cTelnetClient::WaitLogin);
    peer().send("in: ");
    ASSERT_TRUE(receivedBy("tester\n"));
    EXPECT_EQ(client->state(), cTelnetClient::WaitPassword);
    block("pass", "pass");
    peer().send("word: ");
    ASSERT_TRUE(receivedBy("tester\nsecret\n"));
    peer().send("\r\nBusyBox\r\n~ # ");
    ASSERT_TRUE(receivedBy("tester\nsecret\n" + std::string(cSent) + "\n"));
    EXPECT_EQ(client->state(), cTelnetClient::Collecting);

    peer().send(std::string(cSent) + "\r\nfile1\r\nfile2\r\n\r\n0\r\n");
    peer().connection().invalidateLater();
    ASSERT_TRUE(drive([&] { return client->isFinished(); }));
    EXPECT_EQ(client->exitCode(), 0);
    EXPECT_EQ(textOf(client->output()), "file1\r\nfile2\r");
    EXPECT_EQ(log.emissions, 1);
    EXPECT_EQ(log.status, 0);
    EXPECT_EQ(log.output, "file1\r\nfile2\r");
}

TEST_F(cTelnetDialogueTest, WithoutPromptsTheCommandFollowsTheSilenceAfterABanner) {
    start("false;", "", "", "");
    peer().send("Welcome\r\n$ ");
    // A command that ends with ";" gets no second one.
    ASSERT_TRUE(receivedBy("false;A=$?; echo; echo $A; exit;\n"));
    peer().send("\r\n\r\n1\r\n");
    peer().connection().invalidateLater();
    ASSERT_TRUE(drive([&] { return client->isFinished(); }));
    EXPECT_EQ(client->exitCode(), 1);
    EXPECT_EQ(textOf(client->output()), "");
}

TEST_F(cTelnetDialogueTest, AUserWithoutPasswordGoesStraightToTheShell) {
    start("ls", "tester", "", "# ");
    peer().send("login: ");
    ASSERT_TRUE(receivedBy("tester\n"));
    EXPECT_EQ(client->state(), cTelnetClient::WaitShell);
    peer().send("# ");
    ASSERT_TRUE(receivedBy("tester\n" + std::string(cSent) + "\n"));
}

TEST_F(cTelnetDialogueTest, ClosingBeforeTheCommandFailsOnceWithTheStepAndTheReply) {
    start("ls", "tester", "secret", "~ # ");
    block("banner\r\n", "banner");
    peer().connection().invalidateLater();
    ASSERT_TRUE(drive([&] { return client->hasFailed(); }));
    EXPECT_FALSE(client->isFinished());
    EXPECT_EQ(failureText(), "Telnet command failed while waiting for the login prompt (last "
                             "received: \"banner\")! | Telnet connection unexpectedly closed!");

    kstd::tAutoPtr<cTelnetClient> held(client.release());
    std::int64_t status = 5;
    kucs::cString output("x");
    EXPECT_THROW(cTelnetClient::takeResult(held, status, output), kstd::cRuntimeException);
    EXPECT_FALSE(held);
    // The failed command is forgotten: the next poll finds none.
    EXPECT_TRUE(cTelnetClient::takeResult(held, status, output));
    EXPECT_EQ(status, 0);
}

TEST_F(cTelnetDialogueTest, LoginIncorrectIsReportedWithThePasswordMasked) {
    start("ls", "tester", "secret", "~ # ");
    peer().send("login: ");
    ASSERT_TRUE(receivedBy("tester\n"));
    peer().send("password: ");
    ASSERT_TRUE(receivedBy("tester\nsecret\n"));
    peer().send("secret\r\nLogin incorrect\r\npassword: ");
    ASSERT_TRUE(drive([&] { return client->hasFailed(); }));
    EXPECT_EQ(failureText(), "Telnet command failed while waiting for the shell prompt (last "
                             "received: \"****Login incorrectpassword: \")! | Login incorrect!");
    // The command is never sent, the connection is closed.
    ASSERT_TRUE(drive([&] { return peer().invalidated == 1; }));
    EXPECT_EQ(peer().received, "tester\nsecret\n");
}

TEST_F(cTelnetDialogueTest, ClosingBeforeTheStatusLineFails) {
    start("ls", "", "", "$ ");
    peer().send("$ ");
    ASSERT_TRUE(receivedBy(std::string(cSent) + "\n"));
    peer().send(std::string(cSent) + "\r\nfile1\r\n");
    peer().connection().invalidateLater();
    ASSERT_TRUE(drive([&] { return client->hasFailed(); }));
    EXPECT_EQ(client->exitCode(), 0);
    EXPECT_NE(failureText().find("while running the command (last received: \"" +
                                 std::string(cSent) +
                                 "..file1..\")! | Telnet connection "
                                 "closed before the exit status"),
              std::string::npos)
        << failureText();
}

TEST_F(cTelnetDialogueTest, SilenceLongerThanTheReplyTimeOutFails) {
    start("ls", "tester", "", "");
    client->setReplyTimeout(100);
    block("log", "log"); // restarts the time-out
    ASSERT_TRUE(drive([&] { return client->hasFailed(); }));
    EXPECT_EQ(failureText(), "Telnet command failed while waiting for the login prompt (last "
                             "received: \"log\")! | No reply within 100 milliseconds!");
    ASSERT_TRUE(drive([&] { return peer().invalidated == 1; }));
}

TEST(cTelnetClientTest, ARefusedConnectionFails) {
    cReservedPort port; // bound, never listening
    const std::unique_ptr<cTelnetClient> client = clientOf(port.text(), "ls", "", "", "");
    ASSERT_TRUE(drive([&] { return client->hasFailed(); }));
    const std::string text = chainText(*client->failure());
    EXPECT_EQ(text.rfind("Telnet command failed while connecting (last received: \"\")! | "
                         "Unable to connect to " +
                             port.text() + "!",
                         0),
              0u)
        << text;
}

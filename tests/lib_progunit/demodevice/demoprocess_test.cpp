// The demo device process end to end on the loopback interface: the plug-in lcUnitDemo
// forwards a host's requests to it and passes its reports on; a killed process makes the
// next request fail instead of hanging.
#include "demodevice/cdemoframe.h"
#include "demotesthelpers.h"
#include "kov_core/std/cruntimeexception.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using kovtest::messageOf;
using kovtest::text;

/// A host connected through the plug-in to a process.
struct cConnectedHost {
    explicit cConnectedHost(const kovtest::cDemoProcess& process, unsigned int timeOutMs = 5000)
        : plugin(kovtest::demoParameters(process.address, timeOutMs), true) {
        host.connect(*plugin.device());
    }

    std::string identity() {
        kstd::cAsciiString type, serial, custom;
        host.edGetDeviceInfo(type, serial, custom);
        return text(type) + "-" + text(serial) + "-" + text(custom);
    }

    kovtest::cLoadedDemoPlugin plugin;
    kovtest::cDemoHost host;
};

class cDemoProcessTest : public ::testing::Test {
protected:
    void SetUp() override { kovtest::loadNetExtension(); }
};

TEST_F(cDemoProcessTest, RunsAnActionForAHostOverLoopback) {
    kovtest::cDemoProcess process("S1", "C1");
    ASSERT_FALSE(process.address.empty());
    cConnectedHost c(process);
    EXPECT_EQ(c.identity(), "Demo-S1-C1");
    std::uint64_t flags = 7;
    kucs::cLIMessage message;
    std::uint32_t progress = 0;
    c.host.edRequestProgUnitState(flags, message, progress);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(text(message.key()), "Ready");
    EXPECT_EQ(progress, 100u);

    c.host.edActionStart(kstd::cAsciiString("doc1"), kstd::cAsciiString("module"), 9,
                         kstd::cAsciiString("program"), kovtest::bytes("params"));
    ASSERT_TRUE(kovtest::driveUntil([&] { return c.host.calls.size() >= 6; }));
    EXPECT_EQ(c.host.calls, (std::vector<std::string>{
                                "edHandleReceiveActionState doc1 1",
                                "edHandleProgUnitStateChanged 1 Running \"%action%\" 0",
                                "message  Demo device starts \"%action%\".",
                                "message doc1 Action \"%action%\" started for document %doc%.",
                                "edHandleProgUnitStateChanged 0 Ready 100",
                                "edHandleReceiveActionState doc1 2"}));
    EXPECT_EQ(c.host.edGetActionState(kstd::cAsciiString("doc1")), 2u);

    // A failure the device reports comes back as an error of the request.
    cByteArray data;
    EXPECT_EQ(c.host.edIOCTL(256, data), 0);
    c.host.edActionStart(kstd::cAsciiString("doc2"), kstd::cAsciiString("module"), 9,
                         kstd::cAsciiString("program"), cByteArray());
    try {
        c.host.edActionStart(kstd::cAsciiString("doc3"), kstd::cAsciiString("module"), 9,
                             kstd::cAsciiString("program"), cByteArray());
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(messageOf(e), "Demo device failed call 3: Demo device action for document "
                                "\"doc2\" is already running!");
    }
    ASSERT_TRUE(kovtest::driveUntil([&] { return c.host.calls.size() >= 12; }));
    EXPECT_EQ(c.host.calls.back(), "edHandleReceiveActionState doc2 3");
}

TEST_F(cDemoProcessTest, TwoProcessesAreTwoDevices) {
    kovtest::cDemoProcess first("1", "");
    kovtest::cDemoProcess second("2", "bench");
    cConnectedHost a(first);
    cConnectedHost b(second);
    EXPECT_EQ(a.identity(), "Demo-1-");
    EXPECT_EQ(b.identity(), "Demo-2-bench");
}

TEST_F(cDemoProcessTest, AKilledProcessFailsTheNextRequest) {
    kovtest::cDemoProcess process("S1", "");
    cConnectedHost c(process, 3000);
    EXPECT_EQ(c.identity(), "Demo-S1-");
    process.kill();
    const auto started = std::chrono::steady_clock::now();
    try {
        (void)c.host.edGetActionState(kstd::cAsciiString("doc1"));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(messageOf(e), "Connection to demo device at " + process.address + " is lost!");
    }
    // Well inside the time-out: the loss is seen, not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(3000));
    // Later requests fail at once the same way.
    EXPECT_THROW((void)c.identity(), kstd::cRuntimeException);
}

/// Sends bytes to the process at address from a raw socket; returns whether the process
/// closed the connection within 10 s.
bool closedAfterSending(const std::string& address, const std::string& bytes) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port =
        htons(static_cast<std::uint16_t>(std::stoi(address.substr(address.find(':') + 1))));
    bool closed = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::send(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size())) {
        pollfd p{fd, POLLIN, 0};
        char c = 0;
        closed = ::poll(&p, 1, 10000) == 1 && ::recv(fd, &c, 1, 0) <= 0;
    }
    ::close(fd);
    return closed;
}

TEST_F(cDemoProcessTest, DropsAHostThatSendsBadFramesAndServesTheOthers) {
    kovtest::cDemoProcess process("S1", "");
    cConnectedHost good(process);
    EXPECT_EQ(good.identity(), "Demo-S1-");
    const std::string oversized("\xFF\xFF\xFF\xFF", 4);
    const std::string noHeader = kovtest::text(demoFrame(kovtest::bytes("garbage")));
    for (const std::string& bytes : {oversized, noHeader})
        EXPECT_TRUE(closedAfterSending(process.address, bytes));
    EXPECT_EQ(good.identity(), "Demo-S1-");
}

} // namespace

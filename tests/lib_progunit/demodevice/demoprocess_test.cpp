// The demo device process end to end on the loopback interface: a device object connected
// to the plug-in lcUnitDemo, which forwards its requests to the process and passes the
// process's reports on; a killed process makes the next request fail instead of hanging.
#include "../progunittestapp.h"
#include "demodevice/cdemoframe.h"
#include "demotesthelpers.h"
#include "kov_core/sa/binaryle.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_progunit/ifprogunit/cprogunitproviderinterface.h"
#include "lib_progunit/libprogunit/cprogunit.h"

#include <algorithm>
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

using kovtest::text;

/// Records the reports that a device object re-emits as "state <doc> <state>",
/// "device <flags> <message key> <progress>" and "message <doc>".
class cReportLog : public krmi::cConnectable {
public:
    explicit cReportLog(cProgUnit& unit) {
        using L = cReportLog;
        unit.sigEDReceiveActionState.connect(krmi::slotCall(*this, &L::sltState), 1);
        unit.sigEDReceiveMessage.connect(krmi::slotCall(*this, &L::sltMessage), 1);
        unit.sigEDDeviceStateChanged.connect(krmi::slotCall(*this, &L::sltDevice), 1);
    }

    std::vector<std::string> heard;

private:
    piVoid sltState(const kstd::cAsciiString& doc, const std::uint64_t& state) {
        heard.push_back("state " + text(doc) + " " + std::to_string(state));
        return {};
    }
    piVoid sltMessage(const kstd::cAsciiString& doc, const cByteArray&) {
        heard.push_back("message " + text(doc));
        return {};
    }
    piVoid sltDevice(std::uint64_t flags, const kucs::cLIMessage& m, std::uint32_t progress) {
        heard.push_back("device " + std::to_string(flags) + " " + text(m.key()) + " " +
                        std::to_string(progress));
        return {};
    }
};

/// A device object of an application with a log, connected through the plug-in to a
/// process.
struct cConnectedUnit {
    explicit cConnectedUnit(const kovtest::cDemoProcess& process, unsigned int timeOutMs = 5000)
        : plugin(kovtest::demoParameters(process.address, timeOutMs), true) {
        log.bind(app);
        unit.setComponent(app);
        unit.connect(*plugin.device());
    }

    [[nodiscard]] std::string key() const { return text(cProgUnit::createInternKey(unit)); }

    kovtest::cProgUnitTestApp app;
    kovtest::cTestLog log;
    kovtest::cLoadedDemoPlugin plugin;
    cProgUnit unit;
    cReportLog reports{unit};
};

class cDemoProcessTest : public ::testing::Test {
protected:
    void SetUp() override { kovtest::loadNetExtension(); }
};

TEST_F(cDemoProcessTest, RunsAnActionForAHostOverLoopback) {
    kovtest::cDemoProcess process("S1", "C1");
    ASSERT_FALSE(process.address.empty());
    cConnectedUnit c(process);
    EXPECT_EQ(c.key(), "Demo-S1-C1");
    std::uint64_t flags = 7;
    kucs::cLIMessage message;
    std::uint32_t progress = 0;
    c.unit.edRequestProgUnitState(flags, message, progress);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(text(message.key()), "Ready");
    EXPECT_EQ(progress, 100u);

    c.unit.edActionStart(kstd::cAsciiString("doc1"), kstd::cAsciiString("module"), 9,
                         kstd::cAsciiString("erase"), kovtest::bytes("params"));
    ASSERT_TRUE(kovtest::driveUntil([&] { return c.reports.heard.size() >= 6; }));
    EXPECT_EQ(c.reports.heard, (std::vector<std::string>{
                                   "state doc1 1", "device 1 Running \"%action%\" 0", "message ",
                                   "message doc1", "device 0 Ready 100", "state doc1 2"}));
    // The device's own message went into the log; the document's is left to the document.
    ASSERT_EQ(c.log.records.size(), 1u);
    EXPECT_EQ(text(c.log.records[0].LIMessage), "Demo device starts \"erase\".");
    EXPECT_TRUE(c.app.reported.empty());
    EXPECT_EQ(c.unit.edGetActionState(kstd::cAsciiString("doc1")), 2u);

    // An action that the device fails ends with state 3.
    cByteArray data;
    EXPECT_EQ(c.unit.edIOCTL(256, data), 0);
    c.unit.edActionStart(kstd::cAsciiString("doc2"), kstd::cAsciiString("module"), 9,
                         kstd::cAsciiString("erase"), cByteArray());
    ASSERT_TRUE(kovtest::driveUntil([&] { return c.reports.heard.size() >= 12; }));
    EXPECT_EQ(c.reports.heard.back(), "state doc2 3");
}

TEST_F(cDemoProcessTest, TwoProcessesAreTwoDevices) {
    kovtest::cDemoProcess first("1", "");
    kovtest::cDemoProcess second("2", "bench");
    cConnectedUnit a(first);
    cConnectedUnit b(second);
    EXPECT_EQ(a.key(), "Demo-1-");
    EXPECT_EQ(b.key(), "Demo-2-bench");
}

TEST_F(cDemoProcessTest, AKilledProcessFailsTheNextRequest) {
    kovtest::cDemoProcess process("S1", "");
    cConnectedUnit c(process, 3000);
    EXPECT_EQ(c.key(), "Demo-S1-");
    process.kill();
    const auto started = std::chrono::steady_clock::now();
    try {
        (void)c.unit.edGetActionState(kstd::cAsciiString("doc1"));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(text(e.toMessage()),
                  "Connection to demo device at " + process.address + " is lost!");
    }
    // Well inside the time-out: the loss is seen, not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(3000));
    // Later requests fail at once the same way.
    std::uint64_t flags = 0;
    kucs::cLIMessage message;
    std::uint32_t progress = 0;
    EXPECT_THROW(c.unit.edRequestProgUnitState(flags, message, progress), kstd::cRuntimeException);
}

TEST_F(cDemoProcessTest, AHostThatWentAwayLeavesTheChipFreeForTheNext) {
    kovtest::cDemoProcess process("S1", "");
    {
        // "read" waits for the host's fetch, which never comes: the host goes first.
        auto gone = std::make_unique<cConnectedUnit>(process);
        gone->unit.edActionStart(kstd::cAsciiString("doc1"), kstd::cAsciiString("module"), 9,
                                 kstd::cAsciiString("read"), cByteArray());
        ASSERT_TRUE(kovtest::driveUntil([&] { return !gone->reports.heard.empty(); }));
        EXPECT_EQ(gone->reports.heard.front(), "state doc1 1");
    }
    cConnectedUnit next(process);
    ASSERT_NO_THROW(next.unit.edActionStart(kstd::cAsciiString("doc2"),
                                            kstd::cAsciiString("module"), 9,
                                            kstd::cAsciiString("erase"), cByteArray()));
    ASSERT_TRUE(kovtest::driveUntil([&] {
        return !next.reports.heard.empty() && next.reports.heard.back() == "state doc2 2";
    }));
}

// A host that comes back on a new connection with the same document while the process still
// runs the action of its old one: once the process has dropped the old connection, the chip
// is free at once, and the end of the dropped action is reported to nobody (the document
// would take it for the end of its next action).
TEST_F(cDemoProcessTest, TheEndOfAnActionWhoseHostWentReachesNoOtherHost) {
    kovtest::cDemoProcess process("S1", "");
    auto gone = std::make_unique<cConnectedUnit>(process);
    gone->unit.edActionStart(kstd::cAsciiString("doc1"), kstd::cAsciiString("module"), 9,
                             kstd::cAsciiString("read"), cByteArray());
    ASSERT_TRUE(kovtest::driveUntil([&] { return !gone->reports.heard.empty(); }));
    cConnectedUnit back(process);
    EXPECT_EQ(back.key(), "Demo-S1-");
    gone.reset();
    const std::vector<std::string>& heard = back.reports.heard;
    ASSERT_TRUE(kovtest::driveUntil([&] {
        return std::find(heard.begin(), heard.end(), "device 0 Ready 100") != heard.end();
    }));
    ASSERT_NO_THROW(back.unit.edActionStart(kstd::cAsciiString("doc1"),
                                            kstd::cAsciiString("module"), 9,
                                            kstd::cAsciiString("erase"), cByteArray()));
    ASSERT_TRUE(kovtest::driveUntil([&] {
        return !heard.empty() && heard.back() == "state doc1 2";
    }));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "state doc1 3"), 0)
        << ::testing::PrintToString(heard);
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
    cConnectedUnit good(process);
    EXPECT_EQ(good.key(), "Demo-S1-");
    const std::string oversized("\xFF\xFF\xFF\xFF", 4);
    const std::string noHeader = kovtest::text(demoFrame(kovtest::bytes("garbage")));
    for (const std::string& bytes : {oversized, noHeader})
        EXPECT_TRUE(closedAfterSending(process.address, bytes));
    kstd::cAsciiString type, serial, custom;
    good.unit.edGetDeviceInfo(type, serial, custom);
    EXPECT_EQ(text(serial), "S1");
}

TEST_F(cDemoProcessTest, APartWhoseCallEndedBeforeItWentOutGoesOutAsItWasAtTheCall) {
    // A peer that takes the connection but reads nothing: once the system's buffers are full
    // (a few MiB) the parts stay in the way, each call ends without an answer, and the caller
    // changes its part right after.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    const std::string address = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    kovtest::cLoadedDemoPlugin plugin(kovtest::demoParameters(address, 100), true);
    // The plug-in publishes its device side as this interface.
    auto& device = static_cast<cProgUnitProviderInterface&>(*plugin.device());
    constexpr std::size_t cPart = 900u << 10;
    std::vector<std::string> sent;
    cByteArray part;
    for (char c = 'a'; c <= 'l'; ++c) {
        std::string bytes(cPart, c);
        for (std::size_t i = 0; i < cPart; i += 4096)
            bytes[i] = static_cast<char>(i >> 12);
        part.setData(bytes.data(), static_cast<unsigned int>(cPart));
        sent.push_back(bytes);
        EXPECT_THROW(device.edHandleResourceReceive(kstd::cAsciiString("doc"),
                                                    kstd::cAsciiString("Flash"), part),
                     kstd::cRuntimeException);
        part.fill('X');
    }
    // The peer reads now; the link sends what waits as the main queue turns.
    const int fd = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(fd, 0);
    std::string stream;
    const auto frames = [&] {
        std::vector<std::string> payloads;
        for (std::size_t at = 0; at + 4 <= stream.size();) {
            const std::uint32_t n = ksa::le::getU32(stream.data() + at);
            if (stream.size() - at - 4 < n)
                break;
            payloads.push_back(stream.substr(at + 4, n));
            at += 4 + n;
        }
        return payloads;
    };
    ASSERT_TRUE(kovtest::driveUntil([&] {
        char buffer[1 << 16];
        pollfd p{fd, POLLIN, 0};
        while (::poll(&p, 1, 0) == 1) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            stream.append(buffer, static_cast<std::size_t>(n));
        }
        // A keep-alive call may follow the parts once nothing waits to go out.
        return frames().size() >= sent.size();
    }));
    const std::vector<std::string> payloads = frames();
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GT(payloads[i].size(), cPart);
        EXPECT_TRUE(payloads[i].compare(payloads[i].size() - cPart, cPart, sent[i]) == 0);
    }
    ::close(fd);
    ::close(listener);
}

} // namespace

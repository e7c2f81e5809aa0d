// The BCP protocol over "udpb" on loopback: a plain socket plays the devices; the extension's
// settings send the requests to it and bind the protocol's port 9001 to a free port.
#include "../demodevice/demotesthelpers.h"
#include "bcptesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "lib_progunit/lcprogunitmgm/cbcprotocol.h"

#include <gtest/gtest.h>

namespace {

using namespace kovtest;
using namespace std::chrono_literals;
using tClock = std::chrono::steady_clock;

const std::string cScanRequest("\xCE\x01\x20", 3);

/// One answer datagram as a device sends it.
std::string answer(char status, const std::string& id, const std::string& text) {
    return std::string(1, status) + id + " " + text + std::string(1, '\0');
}

/// A protocol whose requests reach the peer, bound to a free port (or to port).
class cBCProtocolTest : public ::testing::Test {
protected:
    void SetUp() override { loadNetExtension(); }

    cUdpPeer mPeer;
    cScopedEnv mDestination{"KOV_UDPB_DESTINATION", mPeer.address()};
    cScopedEnv mPorts{"KOV_UDPB_PORTS", "9001=0"};
};

/// Records the protocol's signals with their time.
struct cResponseLog : krmi::cConnectable {
    explicit cResponseLog(cBCProtocol& protocol) {
        protocol.sigResponse.connect(krmi::slotCall(*this, &cResponseLog::sltResponse), 1);
        protocol.sigFinished.connect(krmi::slotCall(*this, &cResponseLog::sltFinished), 1);
    }
    piVoid sltResponse(const cBCProtocol::cCmdResponse& r) {
        responses.push_back(text(r.text) + (r.ok ? " ok " : " failed ") + text(r.sender));
        return {};
    }
    piVoid sltFinished() {
        finished = tClock::now();
        return {};
    }
    std::vector<std::string> responses;
    std::optional<tClock::time_point> finished;
};

TEST(cBCProtocolReadAnswerTest, SplitsStatusIdAndText) {
    struct cCase {
        std::string bytes;
        bool isAnswer;
        bool ok;
        std::string id;
        std::string text;
    };
    const cCase cases[] = {
        {std::string("1A1 hi\0", 7), true, true, "A1", "hi"},
        {std::string("0A1 hi\0", 7), true, false, "A1", "hi"},
        {std::string("\xCE" "A1 hi\0", 7), false, false, "", ""},
        {"1", false, false, "", ""},
        {"1x", true, true, "", ""},
        {std::string("1 x t\0", 6), true, true, " x", "t"},
        {std::string("1A1 hi there\0tail more", 22), true, true, "A1", "hi there"},
        {"1A1 hi", true, true, "", ""},
        {std::string("1A1\0 x", 6), true, true, "A1", ""},
        {std::string("\0A1 hi\0", 7), true, false, "A1", "hi"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        cBCProtocol::cAnswer a;
        a.id = "stale";
        EXPECT_EQ(cBCProtocol::readAnswer(c.bytes.data(),
                                          static_cast<unsigned int>(c.bytes.size()), 0xCE, a),
                  c.isAnswer);
        EXPECT_EQ(a.ok, c.ok);
        EXPECT_EQ(text(a.id), c.id);
        EXPECT_EQ(text(a.text), c.text);
    }
}

TEST_F(cBCProtocolTest, CommandAcceptsOnlyTheTargetsAnswers) {
    cBCProtocol protocol(0xCE);
    kstd::tVector<cBCProtocol::cCmdResponse> answers;
    // Expecting nothing: one request out, false at once, nothing taken.
    EXPECT_FALSE(protocol.command(7, "", "", answers, 0));
    EXPECT_EQ(answers.size(), 0U);
    const auto first = mPeer.receive(5000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->first, std::string("\xCE\x07\x20", 3));
    const unsigned int port = first->second;

    // Answers already waiting when the command starts: foreign device, a request echo, the
    // target with a failed status (which counts).
    mPeer.sendTo(port, answer('1', "B2", "other"));
    mPeer.sendTo(port, std::string("\xCE\x05" "A1 go", 7));
    mPeer.sendTo(port, answer('0', "A1", "busy"));
    cResponseLog log(protocol);
    const auto start = tClock::now();
    EXPECT_TRUE(protocol.command(5, "A1", "go", answers, 1));
    EXPECT_LT(tClock::now() - start, 900ms);
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(text(answers[0].text), "busy");
    EXPECT_FALSE(answers[0].ok);
    EXPECT_EQ(text(answers[0].sender), "127.0.0.1");
    EXPECT_EQ(log.responses, std::vector<std::string>{"busy failed 127.0.0.1"});
    const auto request = mPeer.receive(5000);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->first, std::string("\xCE\x05" "A1 go", 7));

    // The done-when answer, to an untargeted command.
    mPeer.sendTo(port, std::string("\x31\x41\x31\x20\x68\x69\x00", 7));
    EXPECT_TRUE(protocol.command(1, "", "", answers, 1));
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(text(answers[0].text), "hi");
    EXPECT_TRUE(answers[0].ok);
}

TEST_F(cBCProtocolTest, EmptyAndShortDatagramsAreIgnored) {
    cBCProtocol protocol(0xCE);
    kstd::tVector<cBCProtocol::cCmdResponse> answers;
    EXPECT_FALSE(protocol.command(1, "", "", answers, 0));
    const auto request = mPeer.receive(5000);
    ASSERT_TRUE(request);
    // Any machine can send these: none may end the reception of the real answer.
    for (const std::string& bad : {std::string(), std::string("1"), std::string("\0", 1)})
        mPeer.sendTo(request->second, bad);
    mPeer.sendTo(request->second, answer('1', "A1", "found"));
    EXPECT_TRUE(protocol.command(2, "", "", answers, 1));
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(text(answers[0].text), "found");
}

TEST_F(cBCProtocolTest, CommandWithoutAnswerGivesUpAfterOneSecond) {
    cBCProtocol protocol(0xCE);
    kstd::tVector<cBCProtocol::cCmdResponse> answers;
    const auto request = [&] {
        const auto r = mPeer.receive(5000);
        return r ? r->second : 0U;
    };
    EXPECT_FALSE(protocol.command(1, "", "", answers, 0));
    const unsigned int port = request();
    ASSERT_NE(port, 0U);
    // Two of three expected answers: both kept, still false.
    mPeer.sendTo(port, answer('1', "A1", "one"));
    mPeer.sendTo(port, answer('1', "B2", "two"));
    const auto start = tClock::now();
    EXPECT_FALSE(protocol.command(2, "", "x", answers, 3));
    const auto elapsed = tClock::now() - start;
    EXPECT_GE(elapsed, 1000ms);
    EXPECT_LT(elapsed, 3000ms);
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(text(answers[0].text), "one");
    EXPECT_EQ(text(answers[1].text), "two");
}

TEST_F(cBCProtocolTest, ScanRepeatsSixTimesHalfASecondApart) {
    cBCProtocol protocol(0xCE);
    cResponseLog log(protocol);
    const auto start = tClock::now();
    protocol.scan(1, "", "");
    std::vector<tClock::duration> arrivals;
    unsigned int port = 0;
    ASSERT_TRUE(driveUntil(
        [&] {
            while (const auto r = mPeer.receive(0)) {
                EXPECT_EQ(r->first, cScanRequest);
                arrivals.push_back(tClock::now() - start);
                if (port == 0) { // answered between the ticks, through the main queue
                    port = r->second;
                    mPeer.sendTo(port, answer('1', "A1", "fv1;Demo"));
                }
            }
            return log.finished.has_value();
        },
        10s));
    ASSERT_EQ(arrivals.size(), 6U);
    EXPECT_LT(arrivals[0], 400ms);
    for (std::size_t i = 1; i < arrivals.size(); ++i)
        EXPECT_GE(arrivals[i] - arrivals[i - 1], 400ms) << i;
    EXPECT_GE(*log.finished - start, 2900ms);
    EXPECT_LT(*log.finished - start - arrivals[5], 1000ms);
    EXPECT_EQ(log.responses, std::vector<std::string>{"fv1;Demo ok 127.0.0.1"});
    EXPECT_FALSE(mPeer.receive(0));
}

TEST_F(cBCProtocolTest, TwoProtocolsShareOnePort) {
    const unsigned int port = cUdpPeer().port(); // free a moment ago
    const cScopedEnv ports("KOV_UDPB_PORTS", "9000=1,9001=" + std::to_string(port));
    cBCProtocol scan(0xCE);
    cBCProtocol command(0xCE);
    kstd::tVector<cBCProtocol::cCmdResponse> answers;
    EXPECT_FALSE(command.command(1, "", "", answers, 0));
    const auto request = mPeer.receive(5000);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->second, port);
}

TEST_F(cBCProtocolTest, MalformedSettingsFailTheConstruction) {
    for (const char* ports : {"9001", "9001=x", "9001=70000", "9000=1,"}) {
        SCOPED_TRACE(ports);
        const cScopedEnv bad("KOV_UDPB_PORTS", ports);
        try {
            cBCProtocol protocol(0xCE);
            ADD_FAILURE() << "built";
        } catch (const kstd::cAbstractException& e) {
            EXPECT_NE(chainText(e).find("KOV_UDPB_PORTS is malformed"), std::string::npos)
                << chainText(e);
        }
    }
    const cScopedEnv bad("KOV_UDPB_DESTINATION", "localhost:1");
    EXPECT_THROW(cBCProtocol(0xCE), kstd::cAbstractException);
}

} // namespace

// The demo device's BCP answers: the answer builder, and the device process reached by the
// host's BCP protocol on loopback.
#include "../demodevice/demotesthelpers.h"
#include "bcptesthelpers.h"
#include "demodevice/cdemobcp.h"
#include "lib_progunit/lcprogunitmgm/cbcprotocol.h"

#include <gtest/gtest.h>

namespace {

using namespace kovtest;

std::string withNul(const std::string& s) { return s + std::string(1, '\0'); }

TEST(cDemoBCPTest, AnswersRequestsForItself) {
    cDemoIdentity identity;
    identity.serial = "A1";
    const std::string record = withNul("1A1 fv1;Demo;A1;00-00-00-00-00-00;1.0;127.0.0.1:5;-");
    struct cCase {
        std::string request;
        std::string answer;
    };
    const cCase cases[] = {
        {std::string("\xCE\x01 ", 3), record},
        {std::string("\xCE\x01" "A1 x", 6), record},
        {std::string("\xCE\x01" "B2 ", 5), ""},
        {std::string("\xCE\x02 ", 3), withNul("0A1 unknown command")},
        {std::string("\xCE\x01", 2), ""},
        {std::string("\xCE\x01" "A1", 4), ""},
        {std::string("1A1 hi\0", 7), ""},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(cDemoBCP::answer(c.request, identity, "127.0.0.1:5"), c.answer) << c.request;

    identity.serial = "x y/..";
    identity.custom = "lab";
    EXPECT_EQ(cDemoBCP::id(identity), "x_y_..");
    EXPECT_EQ(cDemoBCP::answer(std::string("\xCE\x01 ", 3), identity, "h:1"),
              withNul("1x_y_.. fv1;Demo;x_y_..;00-00-00-00-00-00;1.0;h:1;lab"));
    EXPECT_EQ(cDemoBCP::id(cDemoIdentity()), "demo");
}

TEST(cDemoBCPTest, ProcessAnswersTheHostsCommand) {
    loadNetExtension();
    cBcpDemoProcess device;
    ASSERT_FALSE(device.address.empty());
    cBCProtocol protocol(0xCE);
    kstd::tVector<cBCProtocol::cCmdResponse> answers;
    ASSERT_TRUE(protocol.command(1, "A1", "", answers, 1));
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(text(answers[0].text),
              "fv1;Demo;A1;00-00-00-00-00-00;1.0;" + device.address + ";lab");
    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(text(answers[0].sender), "127.0.0.1");
    EXPECT_FALSE(protocol.command(1, "B2", "", answers, 1));
    EXPECT_EQ(answers.size(), 0U);
}

} // namespace

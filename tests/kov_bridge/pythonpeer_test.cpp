// A bridge peer written in Python from the frame layout checks the frames of a bridge server
// host byte by byte and sends it crafted ones: a bare list request, an unknown type, a
// header without payload of type 0, an oversized length and a failed challenge.
#include "../support/testpaths.h"
#include "processtesthelpers.h"

#include <memory>

namespace {

using kovbridge::cChild;

std::string portOf(const std::string& address) { return address.substr(address.find(':') + 1); }

TEST(cBridgePythonPeerTest, ServerFramesAndCraftedFrames) {
    kovtest::cTempDir dir;
    std::unique_ptr<cChild> plain;
    std::unique_ptr<cChild> secret;
    const std::string plainAddress = kovbridge::startServer(plain, dir, "127.0.0.1:0");
    const std::string secretAddress =
        kovbridge::startServer(secret, dir, "127.0.0.1:0", "not so secret");
    ASSERT_FALSE(plainAddress.empty()) << plain->output();
    ASSERT_FALSE(secretAddress.empty()) << secret->output();

    cChild peer({KOV_PYTHON, KOV_BRIDGE_PEER, portOf(plainAddress), portOf(secretAddress)});
    ASSERT_FALSE(peer.waitFor("peer: done", std::chrono::seconds(60)).empty()) << peer.output();
    EXPECT_EQ(peer.output().find("FAIL"), std::string::npos) << peer.output();
    for (const char* name : {"list", "type10", "type0", "oversized", "challenge"})
        EXPECT_NE(peer.output().find(std::string("ok ") + name + "\n"), std::string::npos)
            << name << "\n"
            << peer.output();
    // The secret never reaches the debug output.
    EXPECT_EQ(secret->output().find("not so secret"), std::string::npos);
}

} // namespace

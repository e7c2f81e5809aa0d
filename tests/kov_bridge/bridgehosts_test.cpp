// Two headless hosts on 127.0.0.1: a bridge server and a bridge client with net watch. The
// client's model follows the connection, a remote call returns, and after the server was
// killed and started again net watch connects anew.
#include "../kov_core/io/iotesthelpers.h"
#include "../support/testpaths.h"
#include "processtesthelpers.h"

#include <memory>

namespace {

using kovbridge::cChild;
using kovbridge::hostConfig;
using kovbridge::startServer;

TEST(cBridgeHostsTest, ClientFollowsTheServerAcrossARestart) {
    kovtest::cTempDir dir;
    std::unique_ptr<cChild> server;
    const std::string address = startServer(server, dir, "127.0.0.1:0");
    ASSERT_FALSE(address.empty()) << server->output();
    ASSERT_NE(address, "127.0.0.1:0");

    const std::string clientFile = dir.path("client.xml");
    kovtest::writeFile(
        clientFile,
        hostConfig({{"KCCLinkClient", "<connectToAddress Type=\"UCString\">" + address +
                                          "</connectToAddress><enableNetWatch Type=\"Bool\">true"
                                          "</enableNetWatch><netwatchInterval Type=\"UInt32\">100"
                                          "</netwatchInterval>"},
                    {"KovBridgeProbe", "<Role Type=\"AsciiString\">client</Role>"}}));
    cChild client({KOV_HOST, clientFile});
    ASSERT_TRUE(client.started());
    ASSERT_FALSE(client.waitFor("probe: Connected true").empty()) << client.output();
    EXPECT_FALSE(client.waitFor("probe: remote numConnections 1").empty()) << client.output();

    server->kill();
    ASSERT_FALSE(client.waitFor("probe: Connected false").empty()) << client.output();

    // The same port again; net watch retries every 100 ms meanwhile.
    EXPECT_EQ(startServer(server, dir, address), address) << server->output();
    ASSERT_FALSE(client.waitFor("probe: Connected true").empty()) << client.output();
    EXPECT_FALSE(client.waitFor("probe: remote numConnections 1").empty()) << client.output();
}

} // namespace

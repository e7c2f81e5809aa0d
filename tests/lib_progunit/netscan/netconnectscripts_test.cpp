// The connect scripts the network device item names: run through the connection manager with
// the item's address and serial, they reach the demo device process (BCP on its discovery
// port, frames on the programming port their settings give) and load the demo plug-in;
// without that setting they fail.
#include "../bcp/bcptesthelpers.h"
#include "../connect/connecttesthelpers.h"
#include "../demodevice/demotesthelpers.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cudpvorta5deviceitem.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpvorta5item.h"

#include <gtest/gtest.h>

namespace {

using namespace kovtest;

class cNetConnectScriptTest : public cConnectMgrFixture {
protected:
    cNetConnectScriptTest()
        : mPort(cUdpPeer().port()), // free a moment ago
          mDemo("N1", "Lab",
                {"--bcp-port", std::to_string(mPort), "--net-type", "vorta5p", "--mac",
                 "02:4B:7E:F0:00:01", "--firmware", "4.10"}),
          mDestination("KOV_UDPB_DESTINATION", "127.0.0.1:" + std::to_string(mPort)) {}
    void SetUp() override {
        loadNetExtension();
        ASSERT_FALSE(mDemo.address.empty());
    }
    /// Gives the network connect scripts the demo process's programming port.
    void givePort() {
        const cByteArray settings = networkPortSettings(mDemo.address);
        ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(settings, 0)};
        manager->loadSettings(in);
    }

    /// Runs script of the item non-interactively until it has finished (at most 5 s).
    void run(const kucs::cString& script, const cAbstractEDItem& item) {
        const unsigned int before = allFinished;
        manager->executeConnectScript(script, item.connectAddress(), item.edSerial(), false);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (allFinished == before && std::chrono::steady_clock::now() < deadline)
            process();
    }
    unsigned int demos() {
        unsigned int n = 0;
        for (kcs::cManagedComponent* managed : app.componentMgr().components())
            n += managed->component().info().context() == kstd::cAsciiString("lcUnitDemo") &&
                         !managed->component().toRemove()
                     ? 1
                     : 0;
        return n;
    }

    unsigned int mPort;
    cDemoProcess mDemo;
    cScopedEnv mDestination;
    cScopedEnv mPorts{"KOV_UDPB_PORTS", "9001=0"};
};

TEST_F(cNetConnectScriptTest, ScriptsOfTheFoundDeviceReachTheDemoProcess) {
    // The items the two discovery parts make of the demo process.
    const cUDPVorta5DeviceItem byUDPv1(
        nullptr, nullptr, cUDPVorta5Item(2, "4.00", 0, "02:4B:7E:F0:00:01", "127.0.0.1", "", ""));
    const cUDPVorta5DeviceItem byBCP(
        nullptr, nullptr,
        cUDPVorta5Item(2, "4.10", 0, "02:4B:7E:F0:00:01", "127.0.0.1", "N1", "Lab"));
    // Without the port setting the connect script has no port to reach.
    run(byBCP.connectScript(), byBCP);
    EXPECT_EQ(host->events.back().rfind("error 1", 0), 0U) << host->events.back();
    EXPECT_EQ(demos(), 0U);
    givePort();

    run(byBCP.identScript(), byBCP);
    EXPECT_EQ(host->events.back(), "success 2") << (thrown.empty() ? "" : thrown[0]);
    EXPECT_EQ(demos(), 0U);

    run(byBCP.connectScript(), byBCP);
    EXPECT_EQ(host->events.back(), "success 3") << (thrown.empty() ? "" : thrown[0]);
    process();
    EXPECT_EQ(demos(), 1U);

    run(byUDPv1.autoConnectScript(), byUDPv1);
    EXPECT_EQ(host->events.back(), "success 4") << (thrown.empty() ? "" : thrown[0]);
    process();
    EXPECT_EQ(demos(), 2U);

    // Nobody answers another serial: the script reports the failure.
    const cUDPVorta5DeviceItem absent(nullptr, nullptr,
                                      cUDPVorta5Item(2, "4.10", 0, "", "127.0.0.1", "X9", ""));
    run(absent.connectScript(), absent);
    EXPECT_EQ(host->events.back().rfind("error 5", 0), 0U) << host->events.back();
    EXPECT_EQ(demos(), 2U);
}

} // namespace

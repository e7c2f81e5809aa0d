// A gang of two demo devices end to end: two demo processes on the loopback interface, each
// reached through its own lcUnitDemo plug-in and device object, listed in the device list;
// the gang starts an action on both in member order and announces the merged states.
#include "../../kov_core/io/iotesthelpers.h"
#include "../demodevice/demotesthelpers.h"
#include "cgangdevicetesthelpers.h"
#include "kov_core/ucs/clilocale.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace kovtest;

/// A device object connected through the plug-in to a demo process, listed in list.
struct cListedDemo {
    cListedDemo(const cDemoProcess& process, cAbstractKovApp& app, cTestDeviceList& devices)
        : plugin(std::make_unique<cLoadedDemoPlugin>(demoParameters(process.address, 5000), true)) {
        unit->setComponent(app);
        unit->connect(*plugin->device());
        node = std::make_unique<tProgUnitNode>("progUnit", unit);
        devices.list.addNode(*node);
    }

    /// Null once the device manager let the plug-in's component go.
    std::unique_ptr<cLoadedDemoPlugin> plugin;
    kstd::tSharedObject<cProgUnit> unit{new cProgUnit};
    std::unique_ptr<tProgUnitNode> node;
};

/// A gang of the two demo processes "1" and "2", each listed through its plug-in.
class cGangDeviceDemoTest : public ::testing::Test {
protected:
    /// Starts the processes with the custom strings, lists them and makes the gang of the
    /// member keys; fails fatally when a process does not start or a member does not bind.
    void join(const char* firstCustom, const char* secondCustom,
              const std::vector<const char*>& members) {
        loadNetExtension();
        first = std::make_unique<cDemoProcess>("1", firstCustom);
        second = std::make_unique<cDemoProcess>("2", secondCustom);
        ASSERT_FALSE(first->address.empty());
        ASSERT_FALSE(second->address.empty());
        log.bind(t.app);
        one = std::make_unique<cListedDemo>(*first, t.app, t.devices);
        two = std::make_unique<cListedDemo>(*second, t.app, t.devices);
        t.gang.setMembers(members);
        ASSERT_TRUE(t.gang.members[0]->isBound() && t.gang.members[1]->isBound());
    }

    std::unique_ptr<cDemoProcess> first;
    std::unique_ptr<cDemoProcess> second;
    cGangTest t;
    cTestLog log;
    std::unique_ptr<cListedDemo> one;
    std::unique_ptr<cListedDemo> two;
};

/// The state last announced to host for doc; empty when none was.
std::string announced(const cRecordingHost& host, const std::string& doc) {
    const std::string lead = "edHandleReceiveActionState " + doc + " ";
    std::string state;
    for (const std::string& call : host.calls)
        if (call.rfind(lead, 0) == 0)
            state = call.substr(lead.size());
    return state;
}

/// What the gang's resource check fails with, translated by the application's locale;
/// empty when it does not fail.
std::string resourceCheckFailure(cRecordingHost& host, cAbstractKovApp& app) {
    try {
        kstd::cAsciiString doc("doc1");
        bool upToDate = true;
        host.sigResourceCheck(doc, upToDate, "buffer", bytes("crc"));
    } catch (const kstd::cRuntimeException& e) {
        return utf8(app.liLocale().translate(e.toMessage()));
    }
    return {};
}

TEST_F(cGangDeviceDemoTest, RunsAnActionOnTwoDemoProcessesAndMergesTheirStates) {
    ASSERT_NO_FATAL_FAILURE(join("", "", {"Demo-2-", "Demo-1-"}));

    std::uint64_t flags = 0;
    kucs::cLIMessage msg;
    std::uint32_t progress = 0;
    t.host.edRequestProgUnitState(flags, msg, progress);
    EXPECT_EQ(flags, 5U) << "both ready (state 0)";
    EXPECT_EQ(progress, 100U);

    // The start reaches both devices before it returns; their reports come later over the
    // network, and the gang announces merged states only.
    t.host.edActionStart("doc1", "module", 9, "erase", cByteArray());
    EXPECT_NE(one->unit->edGetActionState("doc1"), 0U);
    EXPECT_NE(two->unit->edGetActionState("doc1"), 0U);
    ASSERT_TRUE(driveUntil([&] { return announced(t.host, "doc1") == "2"; }));
    EXPECT_EQ(t.host.edGetActionState("doc1"), 2U);

    // One member fails its next action: failed (3) wins over finished (2).
    cByteArray data;
    EXPECT_EQ(one->unit->edIOCTL(256, data), 0);
    t.host.edActionStart("doc2", "module", 9, "erase", cByteArray());
    ASSERT_TRUE(driveUntil([&] {
        return one->unit->edGetActionState("doc2") == 3 &&
               two->unit->edGetActionState("doc2") == 2 && announced(t.host, "doc2") == "3";
    }));
    EXPECT_EQ(t.host.edGetActionState("doc2"), 3U);

    // A resource check asks both; the demo devices hold no resources.
    kstd::cAsciiString doc("doc2");
    bool upToDate = true;
    t.host.sigResourceCheck(doc, upToDate, "buffer", bytes("crc"));
    EXPECT_FALSE(upToDate);
    EXPECT_TRUE(t.app.reported.empty());
}

TEST_F(cGangDeviceDemoTest, AMemberKilledOnTheWayIsNamedAsKnownDevicesShowsIt) {
    ASSERT_NO_FATAL_FAILURE(join("Lab", "Bench", {"Demo-1-Lab", "Demo-2-Bench"}));
    t.host.edActionStart("doc1", "module", 9, "erase", cByteArray());
    second->kill();
    // What the host asks of the gang on the way fails naming the member and why.
    const std::string lost = "Gang member Bench (Demo)";
    const std::string why = "Connection to demo device at " + second->address + " is lost!";
    struct cCase {
        const char* name;
        std::function<void()> call;
    };
    const cCase cases[] = {
        {"resource check",
         [&] {
             kstd::cAsciiString doc("doc1");
             bool upToDate = true;
             t.host.sigResourceCheck(doc, upToDate, "buffer", bytes("crc"));
         }},
        {"control code",
         [&] {
             cByteArray data;
             static_cast<void>(t.host.edIOCTL(1, data));
         }},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no failure";
        } catch (const kstd::cRuntimeException& e) {
            const std::string said = text(e.toMessage());
            EXPECT_EQ(said.rfind(lost, 0), 0u) << said;
            EXPECT_NE(said.find(why), std::string::npos) << said;
        }
    }
}

// A member whose process is frozen is lost through the keep-alive: once the device manager
// has let its component go, the gang's failure names the member with the keep-alive's reason
// (in the language of the moment), not with what a call of the torn-down connection hears.
TEST_F(cGangDeviceDemoTest, AFrozenMemberIsNamedWithTheKeepAlivesReason) {
    ASSERT_NO_FATAL_FAILURE(join("Lab", "Bench", {"Demo-1-Lab", "Demo-2-Bench"}));
    second->signal(SIGSTOP);
    // The plug-in asks the device manager to let its component go.
    EXPECT_TRUE(driveUntil([&] { return two->plugin->component().toRemove(); }));
    // The device manager: the device is lost, then its component goes.
    two->unit->markLost();
    two->plugin.reset();
    EXPECT_EQ(resourceCheckFailure(t.host, t.app),
              "Gang member Bench (Demo) was lost: Demo device at " + second->address +
                  " gave no answer within 2 s!");
    t.app.liLocale().loadFromFile(kucs::cString(
        (std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + "/data/gui/lang/de.lng").c_str()));
    EXPECT_EQ(resourceCheckFailure(t.host, t.app),
              "Gangmitglied Bench (Demo) ging verloren: Das Demoger\u00e4t bei " + second->address +
                  " hat nicht innerhalb von 2 s geantwortet!");
    t.app.liLocale().clear();
    second->signal(SIGCONT);
    second->kill();
}

} // namespace

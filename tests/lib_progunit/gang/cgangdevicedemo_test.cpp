// A gang of two demo devices end to end: two demo processes on the loopback interface, each
// reached through its own lcUnitDemo plug-in and device object, listed in the device list;
// the gang starts an action on both in member order and announces the merged states.
#include "../demodevice/demotesthelpers.h"
#include "cgangdevicetesthelpers.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace kovtest;

/// A device object connected through the plug-in to a demo process, listed in list.
struct cListedDemo {
    cListedDemo(const cDemoProcess& process, cAbstractKovApp& app, cTestDeviceList& devices)
        : plugin(demoParameters(process.address, 5000), true) {
        unit->setComponent(app);
        unit->connect(*plugin.device());
        node = std::make_unique<tProgUnitNode>("progUnit", unit);
        devices.list.addNode(*node);
    }

    cLoadedDemoPlugin plugin;
    kstd::tSharedObject<cProgUnit> unit{new cProgUnit};
    std::unique_ptr<tProgUnitNode> node;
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

TEST(cGangDeviceDemoTest, RunsAnActionOnTwoDemoProcessesAndMergesTheirStates) {
    loadNetExtension();
    cDemoProcess first("1", "");
    cDemoProcess second("2", "");
    ASSERT_FALSE(first.address.empty());
    ASSERT_FALSE(second.address.empty());
    cGangTest t;
    cTestLog log;
    log.bind(t.app);
    cListedDemo one(first, t.app, t.devices);
    cListedDemo two(second, t.app, t.devices);
    t.gang.setMembers({"Demo-2-", "Demo-1-"});
    ASSERT_TRUE(t.gang.members[0]->isBound() && t.gang.members[1]->isBound());

    std::uint64_t flags = 0;
    kucs::cLIMessage msg;
    std::uint32_t progress = 0;
    t.host.edRequestProgUnitState(flags, msg, progress);
    EXPECT_EQ(flags, 5U) << "both ready (state 0)";
    EXPECT_EQ(progress, 100U);

    // The start reaches both devices before it returns; their reports come later over the
    // network, and the gang announces merged states only.
    t.host.edActionStart("doc1", "module", 9, "erase", cByteArray());
    EXPECT_NE(one.unit->edGetActionState("doc1"), 0U);
    EXPECT_NE(two.unit->edGetActionState("doc1"), 0U);
    ASSERT_TRUE(driveUntil([&] { return announced(t.host, "doc1") == "2"; }));
    EXPECT_EQ(t.host.edGetActionState("doc1"), 2U);

    // One member fails its next action: failed (3) wins over finished (2).
    cByteArray data;
    EXPECT_EQ(one.unit->edIOCTL(256, data), 0);
    t.host.edActionStart("doc2", "module", 9, "erase", cByteArray());
    ASSERT_TRUE(driveUntil([&] {
        return one.unit->edGetActionState("doc2") == 3 && two.unit->edGetActionState("doc2") == 2 &&
               announced(t.host, "doc2") == "3";
    }));
    EXPECT_EQ(t.host.edGetActionState("doc2"), 3U);

    // A resource check asks both; the demo devices hold no resources.
    kstd::cAsciiString doc("doc2");
    bool upToDate = true;
    t.host.sigResourceCheck(doc, upToDate, "buffer", bytes("crc"));
    EXPECT_FALSE(upToDate);
    EXPECT_TRUE(t.app.reported.empty());
}

TEST(cGangDeviceDemoTest, AMemberKilledOnTheWayIsNamedAsKnownDevicesShowsIt) {
    loadNetExtension();
    cDemoProcess first("1", "Lab");
    cDemoProcess second("2", "Bench");
    ASSERT_FALSE(first.address.empty());
    ASSERT_FALSE(second.address.empty());
    cGangTest t;
    cTestLog log;
    log.bind(t.app);
    cListedDemo one(first, t.app, t.devices);
    cListedDemo two(second, t.app, t.devices);
    t.gang.setMembers({"Demo-1-Lab", "Demo-2-Bench"});
    ASSERT_TRUE(t.gang.members[0]->isBound() && t.gang.members[1]->isBound());
    t.host.edActionStart("doc1", "module", 9, "erase", cByteArray());
    second.kill();
    // What the host asks of the gang on the way fails naming the member and why.
    const std::string lost = "Gang member Bench (Demo)";
    const std::string why = "Connection to demo device at " + second.address + " is lost!";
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

} // namespace

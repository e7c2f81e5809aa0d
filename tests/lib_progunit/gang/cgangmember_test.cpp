// Tests of the gang member: binding by device key through the device list, unbinding when
// the device leaves, the change announcements and the reports passed on to the gang.
#include "cgangdevicetesthelpers.h"

#include <gtest/gtest.h>

namespace {

using namespace kovtest;

std::vector<bool> boundFlags(const cTestGang& gang) {
    std::vector<bool> flags;
    for (unsigned int i = 0; i < gang.members.size(); ++i)
        flags.push_back(gang.members[i]->isBound());
    return flags;
}

TEST(cGangMemberTest, BindsListedDevicesAtOnceInMemberOrder) {
    cGangTest t;
    t.devices.add("A", "1");
    t.devices.add("B", "2", "x");
    t.devices.add("C", "3");
    t.gang.setMembers({"C-3-", "A-1-", "B-2-x"});
    EXPECT_EQ(boundFlags(t.gang), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(t.gang.changed, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(text(t.gang.members[0]->device()->idString()), "3");
    EXPECT_EQ(text(t.gang.members[2]->key()), "B-2-x");
}

TEST(cGangMemberTest, BindsWhenItsDeviceIsListedLater) {
    cGangTest t;
    t.gang.setMembers({"A-1-", "B-2-"});
    EXPECT_EQ(boundFlags(t.gang), (std::vector<bool>{false, false}));
    EXPECT_TRUE(t.gang.changed.empty());
    t.devices.add("X", "9");
    EXPECT_EQ(boundFlags(t.gang), (std::vector<bool>{false, false}));
    t.devices.add("B", "2");
    EXPECT_EQ(boundFlags(t.gang), (std::vector<bool>{false, true}));
    EXPECT_EQ(t.gang.changed, std::vector<std::uint32_t>{1});
}

TEST(cGangMemberTest, UnbindsWhenItsDeviceLeavesAndBindsAgainWhenItReturns) {
    cGangTest t;
    cScriptedDevice& a = t.devices.add("A", "1");
    t.devices.add("B", "2");
    a.actionState = 2;
    t.gang.setMembers({"A-1-", "B-2-"});
    t.gang.changed.clear();

    t.devices.remove(1);
    EXPECT_EQ(boundFlags(t.gang), (std::vector<bool>{true, false}));
    EXPECT_EQ(t.gang.changed, std::vector<std::uint32_t>{1});
    // The gang skips it now: only A answers.
    EXPECT_EQ(t.host.edGetActionState("D"), 2U);

    cScriptedDevice& b = t.devices.add("B", "2");
    b.actionState = 1;
    EXPECT_EQ(boundFlags(t.gang), (std::vector<bool>{true, true}));
    EXPECT_EQ(t.gang.changed, (std::vector<std::uint32_t>{1, 1}));
    EXPECT_EQ(t.host.edGetActionState("D"), 1U);
}

TEST(cGangMemberTest, AnnouncesAMemberStateChangeWithoutTouchingTheGangState) {
    cGangTest t;
    cScriptedDevice& a = t.devices.add("A", "1");
    t.devices.add("B", "2");
    t.gang.setMembers({"A-1-", "B-2-"});
    t.gang.changed.clear();
    a.sigDeviceStateChanged(2, kucs::cLIMessage(), 50);
    EXPECT_EQ(t.gang.changed, std::vector<std::uint32_t>{0});
    // The gang itself reports no state change; it answers when asked.
    EXPECT_TRUE(t.host.calls.empty());
}

TEST(cGangMemberTest, PassesTheDeviceReportsOnToTheGangsHost) {
    cGangTest t;
    cScriptedDevice& a = t.devices.add("A", "1");
    t.gang.setMembers({"A-1-"});
    a.sigResourceRequest("D", "r", bytes("1"));
    a.sigResourceSend("D", "r", bytes("2"));
    a.sigResourceChanged("D", "r", bytes("3"));
    a.sigSendMessage("D", bytes("m"));
    cByteArray fetched = bytes("empty");
    a.sigResourceFetch("D", "r", fetched);
    kstd::cAsciiString doc("D");
    bool answer = false;
    a.sigResourceCheck(doc, answer, "r", bytes("4"));
    EXPECT_EQ(t.host.calls, (std::vector<std::string>{
                                "edHandleResourceRequest D r 1", "edHandleResourceReceive D r 2",
                                "edHandleResourceChanged D r 3", "edHandleReceiveMessage D m",
                                "edHandleResourceFetch D r empty", "edHandleResourceCheck D r 4"}));
    // What the host writes goes back to the member's device.
    EXPECT_EQ(text(fetched), "host data");
    EXPECT_TRUE(answer);
}

TEST(cGangMemberTest, ReportsOnlyTheMergedActionState) {
    cGangTest t;
    cScriptedDevice& a = t.devices.add("A", "1");
    cScriptedDevice& b = t.devices.add("B", "2");
    a.actionState = 2;
    b.actionState = 3;
    t.gang.setMembers({"A-1-", "B-2-"});
    a.sigSendActionState("D", 2);
    EXPECT_TRUE(t.host.calls.empty());
    t.queue.process();
    EXPECT_EQ(t.host.calls, std::vector<std::string>{"edHandleReceiveActionState D 3"});
}

TEST(cGangMemberTest, AKeyListedTwiceReachesItsDeviceTwice) {
    cGangTest t;
    cScriptedDevice& a = t.devices.add("A", "1");
    t.gang.setMembers({"A-1-", "A-1-"});
    EXPECT_EQ(boundFlags(t.gang), (std::vector<bool>{true, true}));
    t.host.edActionCancel("D", "c");
    EXPECT_EQ(a.calls,
              (std::vector<std::string>{"edHandleActionCancel D c", "edHandleActionCancel D c"}));
}

TEST(cGangMemberTest, StaysUnboundWithoutDeviceManager) {
    cProgUnitTestApp app;
    cManualMainQueue queue;
    cTestGang gang;
    gang.setMembers({"A-1-"});
    EXPECT_FALSE(gang.members[0]->isBound());
    // A list that appears later is not watched.
    cTestDeviceList devices(app);
    devices.add("A", "1");
    EXPECT_FALSE(gang.members[0]->isBound());
    EXPECT_TRUE(gang.changed.empty());
}

TEST(cGangMemberTest, NeverBindsToAGang) {
    // A gang among the members would fan every request back into itself.
    cGangTest t;
    t.gang.gang.setIdentity("7", "Line-A");
    cListedDevice& self = *t.devices.devices.emplace_back(std::make_unique<cListedDevice>());
    self.unit->connect(t.gang.gang);
    self.node = std::make_unique<tProgUnitNode>("progUnit", self.unit);
    t.devices.list.addNode(*self.node);
    t.devices.add("A", "1");
    t.gang.setMembers({"Gang-7-Line-A", "A-1-"});
    EXPECT_EQ(boundFlags(t.gang), (std::vector<bool>{false, true}));
    t.host.edActionCancel("D", "c");
}

} // namespace

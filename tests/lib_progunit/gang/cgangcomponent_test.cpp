// The gang component: its members and their announcements, the setup record it produces and
// the public slots over single members, with recording devices listed by the device manager.
#include "../unitmgr/dialogtesthelpers.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/lcprogunitmgm/gang/cstaticgangcomponent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using kovtest::keyList;
using kovtest::text;

/// Records the indices of sigEDStateChanged.
class cStateRecorder : public krmi::cConnectable {
public:
    piVoid slt(std::int64_t index) {
        indices.push_back(index);
        return {};
    }
    std::vector<std::int64_t> indices;
};

/// The control calls a recording device received.
std::vector<std::string> ioctls(const kovtest::cRecordingDevice& device) {
    std::vector<std::string> out;
    for (const std::string& call : device.calls) {
        if (call.rfind("edHandleIOCTL", 0) == 0)
            out.push_back(call);
    }
    return out;
}

/// A gang component (not handed to the module manager) over the devices of the device
/// manager; the first and third member key name listed devices, the second none.
class cGangComponentTest : public kovtest::cUnitMgrDialogTest {
protected:
    cGangComponentTest() : gang(app.componentMgr(), frame) {
        first = addDevice("Demo", "S1", "Line-A");
        third = addDevice("Demo", "S3");
        gang.sigEDStateChanged.connect(krmi::slotCall(states, &cStateRecorder::slt), 1);
        gang.gangDevice().setIdentity("7", "Gang-A");
        gang.setGangMembers(keyList({"Demo-S1-Line-A", "Demo-S2-", "Demo-S3-"}));
    }
    kovtest::cRecordingDevice& device(const kcs::cComponentAddr& address) {
        return static_cast<kovtest::cTestDeviceComponent&>(
                   app.componentMgr().findComponent(address))
            .device;
    }

    ksa::cReferenceFrame frame;
    kcs::cComponentAddr first;
    kcs::cComponentAddr third;
    cStateRecorder states;
    cStaticGangComponent gang;
};

TEST_F(cGangComponentTest, MembersAreAnnouncedWhenTheyBindAndUnbind) {
    EXPECT_EQ(states.indices, (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(gang.numGangDevices(), 3);
    app.componentMgr().removeComponent(third);
    process();
    EXPECT_EQ(states.indices, (std::vector<std::int64_t>{0, 2, 2}));
    EXPECT_FALSE(gang.members().at(2)->isBound());
    (void)addDevice("Demo", "S2");
    EXPECT_EQ(states.indices, (std::vector<std::int64_t>{0, 2, 2, 1}));
    // Replacing the members deletes the old ones; the new ones are announced again.
    states.indices.clear();
    gang.setGangMembers(keyList({"Demo-S2-"}));
    EXPECT_EQ(states.indices, std::vector<std::int64_t>{0});
    EXPECT_EQ(gang.numGangDevices(), 1);
}

TEST_F(cGangComponentTest, SetupListsEveryKeyWithIdAndCustom) {
    app.componentMgr().removeComponent(first);
    app.componentMgr().removeComponent(third);
    process();
    const cGangSetup setup = gang.gangSetup();
    std::vector<std::string> keys;
    for (const kstd::cAsciiString& key : setup.members())
        keys.push_back(text(key));
    EXPECT_EQ(keys, (std::vector<std::string>{"Demo-S1-Line-A", "Demo-S2-", "Demo-S3-"}));
    EXPECT_EQ(text(setup.id()), "7");
    EXPECT_EQ(text(setup.custom()), "Gang-A");
}

TEST_F(cGangComponentTest, DeviceInfoOfBoundAndUnboundMembers) {
    kucs::cString type("x"), serial("x"), custom("x");
    gang.getGangDeviceInfo(0, type, serial, custom);
    EXPECT_EQ(text(type) + "|" + text(serial) + "|" + text(custom), "Demo|S1|Line-A");
    gang.getGangDeviceInfo(1, type, serial, custom);
    EXPECT_EQ(text(type) + "|" + text(serial) + "|" + text(custom), "||");
}

TEST_F(cGangComponentTest, DeviceStateAsksOnlyABoundMember) {
    device(third).flags = 0x102;
    device(third).progress = 40;
    bool valid = false;
    std::uint64_t flags = 99;
    kucs::cLIMessage msg(kstd::cAsciiString("untouched"));
    std::uint32_t progress = 77;
    gang.getGangDeviceState(2, valid, flags, msg, progress);
    EXPECT_TRUE(valid);
    EXPECT_EQ(flags, 0x102u);
    EXPECT_EQ(progress, 40u);
    EXPECT_EQ(text(msg), "ready");

    flags = 99;
    progress = 77;
    msg = kucs::cLIMessage(kstd::cAsciiString("untouched"));
    gang.getGangDeviceState(1, valid, flags, msg, progress);
    EXPECT_FALSE(valid);
    EXPECT_EQ(flags, 99u);
    EXPECT_EQ(progress, 77u);
    EXPECT_EQ(text(msg), "untouched");
}

TEST_F(cGangComponentTest, IndexOutsideTheMembers) {
    kucs::cString type, serial, custom;
    bool valid = true;
    std::uint64_t flags = 0;
    kucs::cLIMessage msg;
    std::uint32_t progress = 0;
    // The low 32 bits are the position: -1 is 0xffffffff.
    for (const std::int64_t index : {std::int64_t{3}, std::int64_t{-1}}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(gang.getGangDeviceInfo(index, type, serial, custom),
                     kstd::cOutOfRangeException);
        EXPECT_THROW(gang.getGangDeviceState(index, valid, flags, msg, progress),
                     kstd::cOutOfRangeException);
    }
    gang.performSingleDeviceIdent(3);
    gang.performSingleDeviceIdent(std::int64_t{1} << 32);
    EXPECT_THROW(gang.performSingleDeviceIdent(-1), kstd::cOutOfRangeException);
    EXPECT_TRUE(ioctls(device(first)).empty());
    EXPECT_TRUE(ioctls(device(third)).empty());
}

TEST_F(cGangComponentTest, IdentSendsControlCodeOneToThatMemberOnly) {
    gang.performSingleDeviceIdent(0);
    EXPECT_EQ(ioctls(device(first)), std::vector<std::string>{"edHandleIOCTL 1 "});
    EXPECT_TRUE(ioctls(device(third)).empty());
    // An unbound member: nothing to send.
    gang.performSingleDeviceIdent(1);
    // Low 32 bits naming member 2.
    gang.performSingleDeviceIdent(-(std::int64_t{1} << 32) + 2);
    EXPECT_EQ(ioctls(device(first)).size(), 1u);
    EXPECT_EQ(ioctls(device(third)), std::vector<std::string>{"edHandleIOCTL 1 "});
}

TEST_F(cGangComponentTest, PublishesTheSlotsTheSignalAndTheGangDevice) {
    for (const char* slot : {"numGangDevices", "getGangDeviceInfo", "getGangDeviceState",
                             "performSingleDeviceIdent"}) {
        SCOPED_TRACE(slot);
        EXPECT_NO_THROW((void)gang.findPublicSlot(slot));
    }
    EXPECT_NO_THROW((void)gang.findPublicSignal("sigEDStateChanged"));
    EXPECT_EQ(text(gang.info().name()), "GangProgUnit");
    kstd::cAsciiString type, serial, custom;
    gang.gangDevice().edHandleDeviceInfoRequest(type, serial, custom);
    EXPECT_EQ(text(type) + "|" + text(serial) + "|" + text(custom), "Gang|7|Gang-A");
}

} // namespace

// The host's device object: identity and key, re-emission of the device's reports with
// their debug lines, logging of the device's own messages, the data model, and the lookup
// of devices by key.
#include "../kov_core/rmi/signaltesthelpers.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_progunit/libprogunit/cednode.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "progunittestapp.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using kovtest::bytes;
using kovtest::cCaptureDebugOut;
using kovtest::chainTexts;
using kovtest::cPartialDevice;
using kovtest::cProgUnitTestApp;
using kovtest::cRecordingDevice;
using kovtest::cTestLog;
using kovtest::logRecord;
using kovtest::messageText;
using kovtest::text;

namespace {

using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

/// Records the re-emitted reports of a device object into a shared log, each marked "after
/// debug" when the debug output held text at its arrival; a properties report names the
/// device key it sees.
class cListener : public krmi::cConnectable {
public:
    cListener(cProgUnit& unit, std::vector<std::string>& log, const cCaptureDebugOut* debug)
        : mUnit(unit), mLog(log), mpDebug(debug) {
        using L = cListener;
        unit.sigEDPropertiesChanged.connect(krmi::slotCall(*this, &L::sltProperties), 1);
        for (auto* signal :
             {&unit.sigEDResourceRequest, &unit.sigEDResourceReceive, &unit.sigEDResourceChanged})
            signal->connect(krmi::slotCall(*this, &L::sltResource), 1);
        unit.sigEDResourceFetch.connect(krmi::slotCall(*this, &L::sltFetch), 1);
        unit.sigEDResourceCheck.connect(krmi::slotCall(*this, &L::sltCheck), 1);
        unit.sigEDReceiveActionState.connect(krmi::slotCall(*this, &L::sltState), 1);
        unit.sigEDReceiveMessage.connect(krmi::slotCall(*this, &L::sltMessage), 1);
        unit.sigEDDeviceStateChanged.connect(krmi::slotCall(*this, &L::sltDeviceState), 1);
    }

private:
    void note(const std::string& what) {
        mLog.push_back(what + (mpDebug && !mpDebug->text.empty() ? " after debug" : ""));
    }
    piVoid sltProperties(const kstd::cAsciiString& name) {
        note("properties " + text(name) + " of " + text(cProgUnit::createInternKey(mUnit)));
        return {};
    }
    piVoid sltResource(const kstd::cAsciiString& doc, const kstd::cAsciiString& name,
                       const cByteArray& ba) {
        note("resource " + text(doc) + " " + text(name) + " " + text(ba));
        return {};
    }
    piVoid sltFetch(const kstd::cAsciiString& doc, const kstd::cAsciiString& name, cByteArray& ba) {
        note("fetch " + text(doc) + " " + text(name));
        ba = bytes("filled");
        return {};
    }
    piVoid sltCheck(kstd::cAsciiString& doc, bool& bo, const kstd::cAsciiString& name,
                    const cByteArray&) {
        note("check " + text(doc) + " " + text(name));
        bo = true;
        return {};
    }
    piVoid sltState(const kstd::cAsciiString& doc, const std::uint64_t& state) {
        note("state " + text(doc) + " " + std::to_string(state));
        return {};
    }
    piVoid sltMessage(const kstd::cAsciiString& doc, const cByteArray&) {
        note("message " + text(doc));
        return {};
    }
    piVoid sltDeviceState(std::uint64_t flags, const kucs::cLIMessage&, std::uint32_t progress) {
        note("device state " + std::to_string(flags) + " " + std::to_string(progress));
        return {};
    }

    const cProgUnit& mUnit;
    std::vector<std::string>& mLog;
    const cCaptureDebugOut* mpDebug;
};

/// Counts the destruction of a model.
class cDestroyWatch : public krmi::cConnectable {
public:
    explicit cDestroyWatch(kmva::cDMDataModel& model) {
        model.sigDestroyed().connect(krmi::slotCall(*this, &cDestroyWatch::sltDestroyed), 1);
    }
    int destroyed = 0;

private:
    piVoid sltDestroyed(const kmva::cDMDataModel&) {
        ++destroyed;
        return {};
    }
};

/// A device object connected to a recording device of type A, serial 1, custom "c".
class cProgUnitTest : public ::testing::Test {
protected:
    cProgUnitTest() {
        device.custom = "c";
        unit.setComponent(app);
        unit.connect(device);
    }

    cProgUnitTestApp app;
    cTestLog log;
    cRecordingDevice device;
    cProgUnit unit;
    std::vector<std::string> heard;
};

} // namespace

TEST(cProgUnitKeyTest, JoinsTypeSerialAndCustomWithoutEscaping) {
    struct cCase {
        const char* type;
        const char* serial;
        const char* custom;
        const char* key;
    } const cases[] = {
        {"A", "1", "", "A-1-"},
        {"", "", "", "--"},           // an unconnected device
        {"A", "1-2", "x", "A-1-2-x"}, // a "-" inside a part is copied
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(text(cProgUnit::createInternKey(c.type, c.serial, c.custom)), c.key);
        cRecordingDevice device;
        device.type = c.type;
        device.serial = c.serial;
        device.custom = c.custom;
        cProgUnit unit;
        unit.connect(device);
        EXPECT_EQ(text(cProgUnit::createInternKey(unit)), c.key);
    }
    EXPECT_EQ(text(cProgUnit::createInternKey(cProgUnit())), "--");
}

TEST(cProgUnitKeyTest, OnlyTheExactTypeGangIsAGangDevice) {
    struct cCase {
        const char* type;
        bool gang;
    } const cases[] = {{"Gang", true}, {"gang", false}, {"Gang ", false}, {"", false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.type);
        cRecordingDevice device;
        device.type = c.type;
        cProgUnit unit;
        unit.connect(device);
        EXPECT_EQ(unit.isGangDevice(), c.gang);
    }
}

TEST(cProgUnitConnectTest, AsksTheIdentityOnceAfterConnecting) {
    cRecordingDevice device;
    cProgUnit unit;
    EXPECT_THROW(unit.edGetActionState("d"), krmi::cUnconnectedSignalException);
    EXPECT_NO_THROW(unit.edActionStart("d", "p", 0, "a", cByteArray()));
    EXPECT_TRUE(device.calls.empty());

    unit.connect(device);
    EXPECT_EQ(device.calls, std::vector<std::string>{"edHandleDeviceInfoRequest"});
    EXPECT_EQ(text(unit.name()) + "/" + text(unit.idString()) + "/" + text(unit.customString()),
              "A/1/");
    device.actionState = 2;
    EXPECT_EQ(unit.edGetActionState("d"), 2u);
}

TEST(cProgUnitConnectTest, AnIncompatibleDeviceIsNotAskedForItsIdentity) {
    cPartialDevice device("sltHandleResourceIOCTL");
    cProgUnit unit;
    try {
        unit.connect(device);
        ADD_FAILURE() << "connect accepted a device side without sltHandleResourceIOCTL";
    } catch (const kstd::cRuntimeException& e) {
        const std::vector<std::string> chain = chainTexts(e);
        ASSERT_GE(chain.size(), 2u);
        EXPECT_EQ(chain[0], "Incompatible interface!");
        EXPECT_EQ(chain[1], "Try update firmware on device!");
    }
    EXPECT_TRUE(device.calls.empty());
    EXPECT_EQ(text(cProgUnit::createInternKey(unit)), "--");
    // Rows 1 to 11 stay connected.
    unit.edActionCancel("d", "c");
    EXPECT_EQ(device.calls, std::vector<std::string>{"sltHandleActionCancel"});
}

TEST(cProgUnitPropertiesTest, AnEmptyNameRefreshesTheIdentityBeforeTheReEmit) {
    struct cCase {
        const char* name;
        std::vector<std::string> deviceCalls;
        const char* heard;
        const char* debug;
    } const cases[] = {
        {"",
         {"edHandleDeviceInfoRequest"},
         "properties  of B-2-c after debug",
         " ----------> requesting new info...\n"},
        {"buffers", {}, "properties buffers of A-1-c", ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cRecordingDevice device;
        device.custom = "c";
        cProgUnit unit;
        unit.connect(device);
        device.calls.clear();
        device.type = "B";
        device.serial = "2";
        std::vector<std::string> heard;
        cCaptureDebugOut debug;
        cListener listener(unit, heard, &debug);
        device.edSubmitPropertiesChanged(c.name);
        EXPECT_EQ(device.calls, c.deviceCalls);
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(debug.text.find("cProgUnit ("), std::string::npos) << debug.text;
        EXPECT_NE(debug.text.find(c.debug), std::string::npos) << debug.text;
    }
}

TEST_F(cProgUnitTest, ReportsAreReEmittedAroundTheirDebugLines) {
    const kstd::cAsciiString doc("doc");
    const kstd::cAsciiString buf("buf");
    struct cCase {
        const char* what;
        std::function<void()> report;
        const char* heard;
        const char* debug;
    };
    const std::vector<cCase> cases = {
        {"request", [&] { device.sigResourceRequest(doc, buf, bytes("q")); },
         "resource doc buf q after debug", "cProgUnit (A / c / 1): Requesting resource \"buf\"\n"},
        {"check",
         [&] {
             kstd::cAsciiString d("doc");
             bool bo = false;
             device.sigResourceCheck(d, bo, buf, bytes("c"));
             EXPECT_TRUE(bo); // the listener's answer reaches the device
         },
         "check doc buf after debug", "cProgUnit (A / c / 1): Checking resource \"buf\"\n"},
        {"changed", [&] { device.sigResourceChanged(doc, buf, bytes("x")); },
         "resource doc buf x after debug",
         "cProgUnit (A / c / 1): Resource \"buf\" has been changed!\n"},
        {"send", [&] { device.sigResourceSend(doc, buf, bytes("part")); },
         "resource doc buf part after debug",
         "cProgUnit (A / c / 1): Resource \"buf\" has been Receive!  \n"},
        {"fetch",
         [&] {
             cByteArray ba;
             device.sigResourceFetch(doc, buf, ba);
             EXPECT_EQ(text(ba), "filled");
         },
         "fetch doc buf after debug",
         "cProgUnit (A / c / 1): Resource \"buf\" has been Fetched!  \n"},
        {"action state", [&] { device.sigSendActionState(doc, 2); }, "state doc 2 after debug",
         "cProgUnit (A / c / 1): ActionState \"2\" has been received!\n"},
        // The state change is re-emitted before its debug line is written.
        {"device state",
         [&] { device.sigDeviceStateChanged(6, kucs::cLIMessage(kstd::cAsciiString("busy")), 40); },
         "device state 6 40",
         "cProgUnit (A / c / 1): state changed: busy / Progress: 40% Flags: 6\n"},
        {"message", [&] { device.sigSendMessage(doc, bytes("m")); }, "message doc", ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> order;
        cCaptureDebugOut debug;
        cListener listener(unit, order, &debug);
        c.report();
        EXPECT_EQ(order, std::vector<std::string>{c.heard});
        EXPECT_NE(debug.text.find(c.debug), std::string::npos) << debug.text;
        if (*c.debug == '\0') {
            EXPECT_EQ(debug.text, "");
        }
    }
}

TEST_F(cProgUnitTest, OwnMessagesAreLoggedThenReEmittedDocumentMessagesOnlyReEmitted) {
    log.bind(app);
    const cByteArray record = logRecord("Device", "warning", "Chip hot", "fw.c", 12, 0x00FF00);
    cListener listener(unit, heard, nullptr);

    device.sigSendMessage("doc7", record);
    EXPECT_TRUE(log.records.empty());
    device.sigSendMessage("", record);
    ASSERT_EQ(log.records.size(), 1u);
    const cLogMsg& r = log.records[0];
    EXPECT_EQ(text(r.LogSource) + "|" + text(r.ModelNode) + "|" + text(r.Filename),
              "Device|warning|fw.c");
    EXPECT_EQ(text(r.LIMessage), "Chip hot");
    EXPECT_EQ(r.LineNumber, 12u);
    EXPECT_EQ(r.colorRGB, 0x00FF00u);
    EXPECT_EQ(heard, (std::vector<std::string>{"message doc7", "message "}));
    EXPECT_TRUE(app.reported.empty());
}

TEST_F(cProgUnitTest, AnUnreadableOrUnloggableMessageIsReportedAndStillReEmitted) {
    const cByteArray good = logRecord("Device", "message", "ok", "", 0, 0);
    cByteArray truncated = good;
    truncated.setSize(good.size() / 2);
    ksa::cSerializeBinary other;
    other.newLabel("Other");
    kstd::cAsciiString("x") >> other;
    cByteArray unlabelled;
    other.swapData(unlabelled);
    struct cCase {
        const char* what;
        cByteArray bytes;
        bool bound;
    } const cases[] = {
        {"truncated", truncated, true},
        {"no LogMessage label", unlabelled, true},
        {"empty", cByteArray(), true},
        {"no log model", good, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        app.globalKMVArgList().removeParameter("log");
        if (c.bound)
            log.bind(app);
        app.reported.clear();
        heard.clear();
        cListener listener(unit, heard, nullptr);
        EXPECT_NO_THROW(device.sigSendMessage("", c.bytes));
        EXPECT_EQ(app.reported.size(), 1u);
        EXPECT_EQ(heard, std::vector<std::string>{"message "});
    }
    EXPECT_TRUE(log.records.empty());
}

TEST(cProgUnitMessageTest, AnOwnMessageWithoutComponentFailsAndIsNotReEmitted) {
    cRecordingDevice device;
    cProgUnit unit;
    unit.connect(device);
    std::vector<std::string> heard;
    cListener listener(unit, heard, nullptr);
    try {
        device.sigSendMessage("", cByteArray());
        ADD_FAILURE() << "a message without component was accepted";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(messageText(e), "Can not get component object.");
    }
    EXPECT_TRUE(heard.empty());
    device.sigSendMessage("doc", cByteArray());
    EXPECT_EQ(heard, std::vector<std::string>{"message doc"});
}

TEST(cProgUnitModelTest, ReadsTheConnectNodesOfItsModel) {
    cProgUnit unit;
    EXPECT_EQ(text(unit.autoConnectScriptName()), "");
    EXPECT_EQ(text(unit.connectAddress()), "");
    try {
        static_cast<void>(unit.model());
        ADD_FAILURE() << "a missing model was handed out";
    } catch (const kstd::cBugException& e) {
        EXPECT_NE(messageText(e).find("mpModel != 0"), std::string::npos) << messageText(e);
    }

    tStringNode script("cfgAutoConnectScriptName", "usb.ksl");
    tStringNode address("cfgAutoConnectAddress", "127.0.0.1:5000");
    auto model = std::make_unique<kmva::cDMDataModel>("Device");
    model->addNode(script);
    kmva::cDMDataModel* const first = model.get();
    unit.setModel(kstd::tAutoPtr<kmva::cDMDataModel>(model.release()));
    EXPECT_EQ(&unit.model(), first);
    EXPECT_EQ(text(unit.autoConnectScriptName()), "usb.ksl");
    EXPECT_EQ(text(unit.connectAddress()), "");
    unit.model().addNode(address);
    EXPECT_EQ(text(unit.connectAddress()), "127.0.0.1:5000");

    // A model set later replaces the first, which goes.
    cDestroyWatch watch(unit.model());
    kmva::tGenericNode<bool, kmva::cBasicModelProperties> wrong("cfgAutoConnectAddress");
    auto second = std::make_unique<kmva::cDMDataModel>("Device2");
    second->addNode(wrong);
    unit.setModel(kstd::tAutoPtr<kmva::cDMDataModel>(second.release()));
    EXPECT_EQ(watch.destroyed, 1);
    // A node of another type cannot be read as a text.
    try {
        static_cast<void>(unit.connectAddress());
        ADD_FAILURE() << "a bool node was read as a text";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_NE(kovtest::chainText(e).find("Unable to assign model"), std::string::npos)
            << kovtest::chainText(e);
    }
}

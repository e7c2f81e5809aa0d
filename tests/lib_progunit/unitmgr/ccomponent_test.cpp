// The device manager component: the demo device at start-up, acceptance and device scripts,
// departure of devices, the device list and current device, settings, the no-devices form and
// the public slot getEDAddress, in a headless application whose work queue runs by hand.
#include "../bcp/bcptesthelpers.h"
#include "../demodevice/demotesthelpers.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_sl/core/ckslscript.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "unitmgrfixture.h"

#include <string>
#include <vector>

namespace {

using kovtest::text;
using tIndexView = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tBoolView = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

/// The application with the device manager added and announced.
class cUnitMgrTest : public kovtest::tUnitMgrTest<> {
protected:
    cUnitMgrTest() { start(); }

    /// The name of the model bound to "currentProgUnit", "-" when none.
    std::string current() {
        const kmva::cDMDataModel* model =
            app.views.tryResolveParameter("currentProgUnit", app.global);
        return model ? text(model->name()) : "-";
    }
    unsigned int deviceNodes() {
        unsigned int n = 0;
        for (const kmva::cAbstractNodeUI* node : unitMgr->progUnitNodes().lstNodes())
            n += text(node->name()) == "progUnit" ? 1 : 0;
        return n;
    }
    /// Loads the demo device as the first applySettings does without known devices.
    void loadDemo() {
        unitMgr->applySettings();
        process();
        ASSERT_TRUE(unitMgr->demoLoaded());
    }
};

TEST_F(cUnitMgrTest, LoadsAcceptsAndSelectsTheDemoDeviceWhenNoneIsKnown) {
    kovtest::cDebugCapture capture;
    EXPECT_EQ(app.views.tryResolveParameter("ProgUnitMgr", app.global), &unitMgr->model());
    EXPECT_EQ(text(unitMgr->info().name()), "ProgUnitManagement");
    loadDemo();
    kcs::cAbstractComponent* demo =
        app.componentMgr().hasComponent(kstd::cAsciiString("DemoProgUnit"));
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->deployedBy(), unitMgr->address());
    EXPECT_EQ(listed(), std::vector<std::string>{"Demo - 0"});
    EXPECT_EQ(deviceNodes(), 1u);
    EXPECT_EQ(current(), "ed");
    ASSERT_EQ(unitMgr->progUnits().size(), 1u);
    const kedm::cComponent::cProgUnitItem& item = *unitMgr->progUnits().at(0);
    EXPECT_EQ(text(item.modelPath()), "ProgUnits.ed");
    // It is connected again as its connect script does it: no component address to show.
    ASSERT_NE(item.device(), nullptr);
    EXPECT_EQ(text(item.device()->autoConnectScriptName()), "lcUnitDemo.ksl");
    EXPECT_EQ(text(item.device()->connectAddress()), "in process");
    // The known devices show that word in the language of the moment.
    const cTreeView::cRow& known = unitMgr->knownMgr().knownDevices().object().root();
    ASSERT_EQ(known.childCount(), 1u);
    EXPECT_EQ(kovtest::shippedGerman(known.child(0).item(1).text()), "im Prozess");
    EXPECT_FALSE(item.script().isFinished());
    // device.ksl ran with its constant-text functions and is waiting.
    const std::string line = "== SCRIPT ==: Demo device " + text(demo->address().toString()) +
                             " uses the model ProgUnitMgr.ProgUnits.ed.";
    EXPECT_TRUE(capture.contains(line)) << capture.text();
    EXPECT_TRUE(app.reported.empty());
}

TEST_F(cUnitMgrTest, ShowProgUnitsSelectsTheDeviceTab) {
    EXPECT_EQ(tIndexView(ctrlNode("EDSearchTabIndex")).value(), 0);
    ctrlNode("ShowProgUnits").submit();
    EXPECT_EQ(tIndexView(ctrlNode("EDSearchTabIndex")).value(), 1);
}

TEST_F(cUnitMgrTest, ApplyingSettingsTwiceLoadsTheDemoOnce) {
    unitMgr->applySettings();
    unitMgr->applySettings();
    EXPECT_EQ(kovtest::cManualMainQueue::count("AutoConnect Finished."), 1u);
    process();
    EXPECT_EQ(unitMgr->progUnits().size(), 1u);
}

TEST_F(cUnitMgrTest, NoDemoWhenADeviceIsListedAlready) {
    folder.addScript("A", "pause();");
    addDevice("A");
    process();
    unitMgr->applySettings();
    process();
    EXPECT_FALSE(unitMgr->demoLoaded());
    EXPECT_EQ(listed(), std::vector<std::string>{"A - 1"});
}

TEST_F(cUnitMgrTest, DeviceWhoseScriptEndsLeavesTheList) {
    folder.addScript("Ends", "print(\"bye\");");
    const kcs::cComponentAddr address = addDevice("Ends");
    kovtest::cDebugCapture capture;
    process();
    EXPECT_EQ(app.componentMgr().hasComponent(address), nullptr);
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(deviceNodes(), 0u);
    EXPECT_TRUE(unitMgr->progUnits().size() == 0);
    EXPECT_TRUE(capture.contains("== SCRIPT ==: bye")) << capture.text();
    EXPECT_TRUE(capture.contains("~cProgUnitItem()"));
}

TEST_F(cUnitMgrTest, DeviceWhoseScriptFailsIsReportedAndLeaves) {
    folder.addScript("Fails", "int i = ;");
    const kcs::cComponentAddr address = addDevice("Fails");
    process();
    EXPECT_EQ(app.componentMgr().hasComponent(address), nullptr);
    EXPECT_TRUE(listed().empty());
    ASSERT_FALSE(app.reported.empty());
    EXPECT_EQ(app.reported[0].rfind("Unable to execute device script! / ", 0), 0u)
        << app.reported[0];
}

TEST_F(cUnitMgrTest, ADepartedComponentDoesNotKeepTheOthersFromLeaving) {
    folder.addScript("Ends", "print(\"bye\");");
    loadDemo();
    kcs::cComponentAddr second;
    // Inside a modal form devices stay listed: the first one's component is gone by the time
    // the second one's script ends.
    app.views.duringForm = [&] {
        addDevice("Ends", "1");
        process();
        second = addDevice("Ends", "2");
        process();
    };
    due("Delayed ProgUnit search.");
    EXPECT_NO_THROW(process());
    EXPECT_EQ(app.componentMgr().hasComponent(second), nullptr);
    EXPECT_EQ(listed(), std::vector<std::string>{"Demo - 0"});
    EXPECT_TRUE(app.reported.empty()) << app.reported.front();
}

TEST_F(cUnitMgrTest, RefusedTypesListNothing) {
    struct cCase {
        const char* type;
        const char* error;
    };
    const cCase cases[] = {
        {"NoScript", "Unable to accept new end device! / No script for end device "
                     "(progUnits/NoScript/device.ksl) found!"},
        {"../Demo", "Unable to accept new end device! / Invalid end-device type \"../Demo\"!"},
        {"a/b", "Unable to accept new end device! / Invalid end-device type \"a/b\"!"},
        {"a\\b", "Unable to accept new end device! / Invalid end-device type \"a\\b\"!"},
        {"..", "Unable to accept new end device! / Invalid end-device type \"..\"!"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.type);
        kovtest::cTestDeviceComponent device(app.componentMgr(), c.type);
        try {
            app.componentMgr().sigComponentRegistered(device);
            ADD_FAILURE() << "accepted";
        } catch (const kstd::cAbstractException& e) {
            EXPECT_EQ(kovtest::chainText(e), c.error);
        }
        EXPECT_TRUE(listed().empty());
        EXPECT_EQ(deviceNodes(), 0u);
        EXPECT_EQ(unitMgr->progUnits().size(), 0u);
        EXPECT_TRUE(unitMgr->model().tryFindModel("ProgUnits.ed", kcs::cComponentAddr(0, 0)) ==
                    nullptr);
    }
}

TEST_F(cUnitMgrTest, BlankInTheTypeNamesAnUnderscoreFolder) {
    folder.addScript("My_Dev", "pause();");
    addDevice("My Dev");
    process();
    EXPECT_EQ(listed(), std::vector<std::string>{"My Dev - 1"});
}

TEST_F(cUnitMgrTest, DisplayNamesFollowTheFlagsAndTheNewestBecomesCurrent) {
    folder.addScript("A", "pause();");
    folder.addScript("B", "pause();");
    addDevice("A", "1");
    process();
    addDevice("B", "");
    process();
    EXPECT_EQ(listed(), (std::vector<std::string>{"A - 1", "B"}));
    EXPECT_EQ(current(), "ed0");
    EXPECT_EQ(tIndexView(ctrlNode("ProgUnitListIndex")).value(), 1);
    tBoolView(ctrlNode("boIncludeIDNames")) = false;
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B"}));
    // A form choosing the first device makes it current and remembers it.
    tIndexView(ctrlNode("ProgUnitListIndex")) = 0;
    EXPECT_EQ(current(), "ed");
    EXPECT_EQ(text(unitMgr->defaultProgUnit()), "A");
}

// A device connected again while it is listed and connected (the same type, serial and custom
// name) is not listed twice: its second component goes. Another serial is another device.
TEST_F(cUnitMgrTest, ADeviceConnectedAgainIsListedOnce) {
    folder.addScript("A", "pause();");
    addDevice("A", "1");
    process();
    const kcs::cComponentAddr again = addDevice("A", "1");
    process();
    EXPECT_EQ(listed(), std::vector<std::string>{"A - 1"});
    EXPECT_EQ(app.componentMgr().hasComponent(again), nullptr);
    EXPECT_EQ(deviceNodes(), 1u);
    EXPECT_EQ(unitMgr->progUnits().size(), 1u);
    EXPECT_TRUE(app.reported.empty()) << app.reported.front();
    const kcs::cComponentAddr other = addDevice("A", "2");
    process();
    EXPECT_EQ(listed(), (std::vector<std::string>{"A - 1", "A - 2"}));
    EXPECT_NE(app.componentMgr().hasComponent(other), nullptr);
}

TEST_F(cUnitMgrTest, AnIndexOutOfTheListSelectsNoDevice) {
    folder.addScript("A", "pause();");
    addDevice("A");
    process();
    // The remembered name "A - 1" no longer matches, and the newest device was chosen when
    // it came: nothing chooses a device in place of the index.
    tBoolView(ctrlNode("boIncludeIDNames")) = false;
    for (const std::int64_t index : {std::int64_t{-1}, std::int64_t{1}}) {
        SCOPED_TRACE(index);
        kovtest::cDebugCapture capture;
        tIndexView(ctrlNode("ProgUnitListIndex")) = index;
        EXPECT_EQ(unitMgr->currentItem(), nullptr);
        EXPECT_EQ(current(), "-");
        EXPECT_TRUE(capture.contains("(#EDC3) Select empty end device key!")) << capture.text();
        EXPECT_EQ(text(unitMgr->defaultProgUnit()), "A - 1");
    }
}

TEST_F(cUnitMgrTest, TheCurrentDeviceFollowsTheListWhenItLeaves) {
    // "held": something keeps the leaving device, as an open document does.
    const struct {
        const char* name;
        bool other;
        bool held;
    } cases[] = {
        {"another device stays", true, false},
        {"the only device, held", false, true},
        {"another device stays, the leaving one held", true, true},
    };
    folder.addScript("A", "pause();");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kcs::cComponentAddr leaving = addDevice("A", "1");
        process();
        kcs::cComponentAddr staying;
        if (c.other) {
            staying = addDevice("A", "2");
            process();
        }
        // A form makes the first device current.
        tIndexView(ctrlNode("ProgUnitListIndex")) = 0;
        ASSERT_NE(unitMgr->currentItem(), nullptr);
        kstd::tSharedObject<cProgUnit> holder;
        if (c.held)
            holder = unitMgr->currentItem()->node().value();
        app.componentMgr().removeComponent(leaving);
        process();
        const kedm::cComponent::cProgUnitItem* const now = unitMgr->currentItem();
        EXPECT_EQ(now != nullptr, c.other);
        EXPECT_EQ(current(), now ? text(now->device()->model().name()) : "-");
        if (c.other) {
            app.componentMgr().removeComponent(staying);
            process();
        }
        EXPECT_EQ(current(), "-");
    }
}

TEST_F(cUnitMgrTest, SettingsRoundTripAndMissingLabelsKeepValues) {
    ksa::cSerializeBinary out;
    out.setPreferNoLabels(false);
    tBoolView(ctrlNode("boIncludeCustomNames")) = false;
    tBoolView(ctrlNode("boHideNoEDsDialog")) = true;
    unitMgr->storeSettings(out);
    tBoolView(ctrlNode("boIncludeCustomNames")) = true;
    tBoolView(ctrlNode("boHideNoEDsDialog")) = false;
    ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(out.ownData(), 0)};
    unitMgr->loadSettings(in);
    EXPECT_FALSE(tBoolView(ctrlNode("boIncludeCustomNames")).value());
    EXPECT_TRUE(tBoolView(ctrlNode("boHideNoEDsDialog")).value());
    EXPECT_TRUE(tBoolView(ctrlNode("boIncludeIDNames")).value());

    ksa::cSerializeBinary partial;
    partial.setPreferNoLabels(false);
    partial.newLabel("ShowIDsInEDList").store(false);
    partial.newLabel("DefaultProgUnit").store(kstd::cAsciiString("X"));
    ksa::cDeserializeBinary partialIn{ksa::cDeserializeBinary::tConstByteRef(partial.ownData(), 0)};
    unitMgr->loadSettings(partialIn);
    EXPECT_FALSE(tBoolView(ctrlNode("boIncludeIDNames")).value());
    EXPECT_FALSE(tBoolView(ctrlNode("boIncludeCustomNames")).value());
    EXPECT_TRUE(tBoolView(ctrlNode("boHideNoEDsDialog")).value());
    EXPECT_EQ(text(unitMgr->defaultProgUnit()), "X");
}

/// Records the connect-script errors the component reports.
class cErrorRecorder : public krmi::cConnectable {
public:
    piVoid slt(std::uint64_t id, const kucs::cString& message) {
        errors.push_back(std::to_string(id) + " " + text(message));
        return {};
    }
    std::vector<std::string> errors;
};

/// The no-devices form after the demo was loaded, ended with a chosen code.
class cNoDevicesFormTest : public cUnitMgrTest {
protected:
    void run(unsigned int result) {
        folder.addConnectScript("ConnectManually.ksl");
        loadDemo();
        ctrlNode("Scan").sigChanged().connect(scans.slot(), 1);
        unitMgr->sigConnectScriptError.connect(krmi::slotCall(connects, &cErrorRecorder::slt), 1);
        app.views.formResult = result;
        due("Delayed ProgUnit search.");
        process();
        EXPECT_EQ(app.views.forms.front(), "edManager/frmNoEDs.xui Ctrl");
    }

    kovtest::cCounter scans;
    cErrorRecorder connects;
};

TEST_F(cNoDevicesFormTest, SearchOpensTheSearch) {
    run(1000);
    EXPECT_EQ(app.views.forms, std::vector<std::string>{"edManager/frmNoEDs.xui Ctrl"});
    EXPECT_EQ(scans.calls, 1u);
    EXPECT_TRUE(connects.errors.empty());
}

TEST_F(cNoDevicesFormTest, ConnectManuallyAsksForTheAddressInItsForm) {
    run(1001);
    EXPECT_EQ(scans.calls, 0u);
    // "ConnectManually.ksl" asks for the address in its form; closed with another result
    // than Connect's (here 1001 again) it connects nothing and fails nothing.
    EXPECT_EQ(app.views.forms, (std::vector<std::string>{"edManager/frmNoEDs.xui Ctrl",
                                                          "ConnectManually.xui -"}));
    // The known-devices pane was deployed when the settings were applied.
    EXPECT_EQ(app.views.deployed, (std::vector<std::string>{"edManager/frmKnownDevices.xui",
                                                             "edManager/frmConnectED.xui"}));
    EXPECT_TRUE(connects.errors.empty()) << connects.errors[0];
}

TEST_F(cNoDevicesFormTest, OtherResultsDoNothing) {
    run(2);
    EXPECT_EQ(app.views.forms, std::vector<std::string>{"edManager/frmNoEDs.xui Ctrl"});
    EXPECT_EQ(scans.calls, 0u);
    EXPECT_TRUE(connects.errors.empty());
}

TEST_F(cUnitMgrTest, NoDevicesFormStaysHiddenWhenAskedTo) {
    loadDemo();
    tBoolView(ctrlNode("boHideNoEDsDialog")) = true;
    due("Delayed ProgUnit search.");
    process(2);
    EXPECT_TRUE(app.views.forms.empty());
}

TEST_F(cUnitMgrTest, DevicesLeaveOnlyAfterTheModalFormClosed) {
    loadDemo();
    const kcs::cComponentAddr demo =
        app.componentMgr().hasComponent(kstd::cAsciiString("DemoProgUnit"))->address();
    std::vector<std::string> inside;
    app.views.duringForm = [&] {
        app.componentMgr().removeComponent(demo);
        process();
        inside = listed();
    };
    due("Delayed ProgUnit search.");
    process(1);
    EXPECT_EQ(inside, std::vector<std::string>{"Demo - 0"});
    process();
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(unitMgr->progUnits().size(), 0u);
}

/// Records the three connect-script signals as "success 1", "progress 1 40 text" and
/// "error 1 message".
class cConnectRecorder : public krmi::cConnectable {
public:
    explicit cConnectRecorder(kedm::cComponent& component) {
        using tSelf = cConnectRecorder;
        component.sigConnectScriptSuccess.connect(krmi::slotCall(*this, &tSelf::success), 1);
        component.sigConnectScriptProgress.connect(krmi::slotCall(*this, &tSelf::progress), 1);
        component.sigConnectScriptError.connect(krmi::slotCall(*this, &tSelf::error), 1);
    }
    std::vector<std::string> events;

private:
    piVoid success(std::uint64_t id) {
        events.push_back("success " + std::to_string(id));
        return {};
    }
    piVoid progress(std::uint64_t id, std::uint64_t value, const kucs::cString& message) {
        events.push_back("progress " + std::to_string(id) + " " + std::to_string(value) + " " +
                         text(message));
        return {};
    }
    piVoid error(std::uint64_t id, const kucs::cString& message) {
        events.push_back("error " + std::to_string(id) + " " + text(message));
        return {};
    }
};

TEST_F(cUnitMgrTest, DemoConnectListsTheDeviceItFinds) {
    kovtest::loadNetExtension();
    folder.addConnectScript("DemoConnect.ksl");
    folder.linkPlugins();
    kovtest::cBcpDemoProcess device;
    ASSERT_FALSE(device.address.empty());
    cConnectRecorder connects(*unitMgr);

    EXPECT_EQ(unitMgr->executeConnectScript("DemoConnect.ksl", device.address.c_str(), ""), 1u);
    EXPECT_TRUE(kovtest::driveUntil([&] {
        return !connects.events.empty() && connects.events.back().rfind("progress", 0) != 0;
    }));
    ASSERT_FALSE(connects.events.empty());
    EXPECT_EQ(connects.events.front(), "progress 1 10 Asking the demo device ...");
    EXPECT_EQ(connects.events.back(), "success 1");
    kovtest::driveUntil([&] { return !listed().empty(); });
    EXPECT_EQ(listed(), std::vector<std::string>{"Demo - A1 - lab"});
    EXPECT_EQ(current(), "ed");
}

TEST_F(cUnitMgrTest, EDAddressNamesTheDeviceComponent) {
    folder.addScript("A", "pause();");
    const kcs::cComponentAddr address = addDevice("A");
    process();
    const kucs::cString name("ed");
    kucs::cString result;
    ksa::cReferenceFrame frame;
    frame.addRef(name, false, true).addRef(result, true, false);
    unitMgr->invokeIndirectSlot("getEDAddress", frame);
    EXPECT_EQ(text(result), text(address.toString()));
    try {
        (void)unitMgr->getEDAddress("ed9");
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::chainText(e),
                  "No end device of name \"ed9\" found! / Device not exists!");
    }
}

} // namespace

namespace {

/// An application without data-view management.
class cNoViewsApp : public kovtest::cUnitMgrTestApp {
public:
    [[nodiscard]] bool supportsDataViewManagement() const override { return false; }
};

TEST(cUnitMgrComponentTest, RefusesAnApplicationWithoutModelViewEnvironment) {
    kovtest::cManualMainQueue queue;
    cNoViewsApp app;
    ksa::cReferenceFrame frame;
    try {
        kedm::cComponent component(app.componentMgr(), frame);
        ADD_FAILURE() << "constructed";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::chainText(e),
                  "The end-device management component expectes a model view environment!");
    }
}

TEST(cUnitMgrComponentTest, TheModuleCreatesTheComponent) {
    kovtest::cManualMainQueue queue;
    kovtest::cUnitMgrTestApp app;
    ksa::cReferenceFrame frame;
    kcs::cAbstractComponent& component = app.loadComponent(
        app.modulePath("lcUnitMgr"), frame, kstd::cAsciiString("Main"), app.address());
    EXPECT_EQ(text(component.info().name()), "ProgUnitManagement");
    EXPECT_EQ(text(component.info().description()),
              "The component manages all kind of end devices.");
    EXPECT_NE(component.tryFindSlot("executeConnectScript"), nullptr);
    EXPECT_NO_THROW((void)component.findSignal("connectScriptSuccess"));
    EXPECT_NO_THROW((void)component.findSignal("connectScriptProgress"));
    EXPECT_NO_THROW((void)component.findSignal("connectScriptError"));
}

} // namespace

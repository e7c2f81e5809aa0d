// The connection manager: starting connect scripts and refusing bad names, the outcome
// signals and the overall progress of a batch, cancelling, the connect dialog, the settings
// of the connect scripts, bcpCommand, and the demo connect script against the demo process.
#include "../bcp/bcptesthelpers.h"
#include "../demodevice/demotesthelpers.h"
#include "connecttesthelpers.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "mva2/kov_mva/model/cdmserialize2model.h"

#include <gtest/gtest.h>

namespace {

using namespace kovtest;

unsigned int countOf(const kmva::cDMDataModel::tModelList& models) {
    unsigned int n = 0;
    for (const kmva::cDMDataModel* model : models)
        n += model != nullptr ? 1 : 0;
    return n;
}

class cEDConnectionMgrTest : public cConnectMgrFixture {
protected:
    /// Starts script non-interactively with the address.
    std::uint32_t start(const char* script, const char* address = "") {
        return manager->executeConnectScript(kucs::cString(script), kstd::cAsciiString(address),
                                             kstd::cAsciiString(), false);
    }
    /// Runs the main queue until done() holds (at most five seconds); errors thrown out of
    /// the queue are collected.
    template <class F> void runUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            process();
    }
    /// The value of "OverAllProgress".
    std::int64_t overall() {
        auto* node = dynamic_cast<kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>*>(
            manager->dialogModel().tryFindNode("OverAllProgress", kcs::cComponentAddr(0, 0),
                                               nullptr));
        return node ? node->value() : -1;
    }
    bool has(const std::string& event) const {
        return std::find(host->events.begin(), host->events.end(), event) != host->events.end();
    }

};

TEST_F(cEDConnectionMgrTest, RefusesMissingScriptsAndNamesOutsideTheFolder) {
    folder.script("Ok.ksl", "int x = 1;");
    const char* const names[] = {
        "Missing.ksl", // no such file
        "../Ok.ksl",   // leaves the folder
        "sub/Ok.ksl",  // a path
        "..\\Ok.ksl",  // a path of another platform
        "Ok",          // no ".ksl"
        "Ok.kslx",     // another extension
        ".ksl",        // no base name
        "",            // nothing
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        try {
            start(name);
            ADD_FAILURE() << "started";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(chainText(e).rfind("Unable to connect to device!", 0), 0U) << chainText(e);
        }
    }
    // The dialog was deployed for the attempt; the clean-up releases it and reports that no
    // script is left.
    EXPECT_EQ(app.viewMgr.deployed.front(), "edManager/frmConnectED.xui at /");
    process();
    EXPECT_GE(allFinished, 1U);
    EXPECT_TRUE(manager->dialogModel().lstModels().empty());
    // No id was used up.
    EXPECT_EQ(start("Ok.ksl"), 1U);
}

TEST_F(cEDConnectionMgrTest, ReportsTheOutcomeOfEveryScriptOnce) {
    folder.script("Ok.ksl", "setProgressMsg(300, \"far\"); setProgress(-1);");
    folder.script("Failed.ksl", "setFailed();");
    folder.script("Broken.ksl", "noSuchFunction();");
    EXPECT_EQ(start("Ok.ksl"), 1U);
    EXPECT_EQ(start("Failed.ksl"), 2U);
    EXPECT_EQ(start("Broken.ksl"), 3U);
    EXPECT_EQ(countOf(manager->dialogModel().lstModels()), 3U);
    runUntil([&] { return allFinished > 0; });
    const std::vector<std::string> expected = {
        "progress 1 300 far", "progress 1 4294967295 ", "success 1",
        "error 2 Connect script failed.", "error 3 Runtime error in connect script!"};
    EXPECT_EQ(host->events, expected);
    // The non-interactive script's error went to the code that ran it.
    EXPECT_EQ(thrown.size(), 1U);
    EXPECT_TRUE(manager->dialogModel().lstModels().empty());
    // The first clean-up reported all three; the later ones found the list empty as well.
    EXPECT_EQ(allFinished, 3U);
}

TEST_F(cEDConnectionMgrTest, ScriptsSeeTheirEnvironment) {
    folder.script("Env.ksl", "setProgressMsg(1, getScriptModelPrm() + \"|\" + getEDAddress() + "
                             "\"|\" + getEDSerial()); if (isInteractive()) setProgress(2);");
    start("Env.ksl");
    manager->executeConnectScript(kucs::cString("Env.ksl"), kstd::cAsciiString("10.0.0.1"),
                                  kstd::cAsciiString("S7"), true);
    runUntil([&] { return allFinished > 0; });
    EXPECT_TRUE(has("progress 1 1 ProgUnitMgr.Ctrl.ConnectDialog.1||"));
    EXPECT_TRUE(has("progress 2 1 ProgUnitMgr.Ctrl.ConnectDialog.2|10.0.0.1|S7"));
    EXPECT_TRUE(has("progress 2 2 "));
    EXPECT_FALSE(has("progress 1 2 "));
}

TEST_F(cEDConnectionMgrTest, ManualConnectionWithoutAddressFails) {
    start("ConnectManually.ksl");
    runUntil([&] { return allFinished > 0; });
    EXPECT_EQ(host->events.back(), "error 1 Connect script failed.");
}

TEST_F(cEDConnectionMgrTest, InteractiveErrorsAreReportedToTheUser) {
    folder.script("Broken.ksl", "noSuchFunction();");
    folder.script("Chain.ksl", "connectDevice(\"Broken.ksl\", \"h\u00e9\"); while (1) pause();");
    const std::uint32_t id = start("Chain.ksl");
    runUntil([&] { return has("error 2 Runtime error in connect script!"); });
    EXPECT_TRUE(has("error 2 Runtime error in connect script!"));
    ASSERT_EQ(app.reported.size(), 1U);
    EXPECT_EQ(app.reported[0].rfind("Unable to execute connect script!", 0), 0U);
    EXPECT_TRUE(thrown.empty());
    EXPECT_EQ(id, 1U);
}

TEST_F(cEDConnectionMgrTest, ScriptsThatLeftTheBatchCountAsDone) {
    folder.script("Quick.ksl", "int x = 1;");
    folder.script("Slow.ksl", "while (1) pause();");
    start("Quick.ksl");
    const std::uint32_t slow = start("Slow.ksl");
    runUntil([&] { return has("success 1"); });
    process();
    manager->updateProgress(slow, 40, kucs::cString("half"));
    EXPECT_EQ(overall(), 70);
    EXPECT_TRUE(has("progress 2 40 half"));
    // Cancel all ends the batch: the next one starts from its own reports.
    manager->dialogModel().tryFindNode("CancelAll", kcs::cComponentAddr(0, 0), nullptr)->submit();
    EXPECT_TRUE(has("error 2 Canceled."));
    const std::uint32_t next = start("Slow.ksl");
    manager->updateProgress(next, 40, kucs::cString());
    EXPECT_EQ(overall(), 40);
}

TEST_F(cEDConnectionMgrTest, CancelAllEndsEveryScriptAndTheDialog) {
    folder.script("Slow.ksl", "while (1) pause();");
    for (int i = 0; i < 3; ++i)
        start("Slow.ksl");
    process();
    ASSERT_EQ(app.viewMgr.deployed.size(), 1U);
    manager->dialogModel().tryFindNode("CancelAll", kcs::cComponentAddr(0, 0), nullptr)->submit();
    const std::vector<std::string> expected = {"error 1 Canceled.", "error 2 Canceled.",
                                               "error 3 Canceled."};
    EXPECT_EQ(host->events, expected);
    EXPECT_EQ(allFinished, 0U);
    EXPECT_EQ(cManualMainQueue::count("destroy connect dialog later"), 1U);
    process();
    EXPECT_TRUE(manager->dialogModel().lstModels().empty());
    // A new start deploys a new dialog.
    start("Slow.ksl");
    EXPECT_EQ(app.viewMgr.deployed.size(), 2U);
}

TEST_F(cEDConnectionMgrTest, AScriptMayCancelAllScriptsItself) {
    app.globalKMVArgList().setParameter("Connect", manager->dialogModel());
    folder.script("Slow.ksl", "while (1) pause();");
    folder.script("Cancel.ksl", "VoidModel all(\"Connect.CancelAll\"); all.submit(); "
                                "setProgress(5); while (1) pause();");
    start("Slow.ksl");
    start("Cancel.ksl");
    runUntil([&] { return has("error 2 Canceled."); });
    process();
    const std::vector<std::string> expected = {"error 1 Canceled.", "error 2 Canceled."};
    EXPECT_EQ(host->events, expected);
    EXPECT_TRUE(manager->dialogModel().lstModels().empty());
}

TEST_F(cEDConnectionMgrTest, ClosingTheDialogStopsTheScriptsSilently) {
    folder.script("Slow.ksl", "while (1) pause();");
    start("Slow.ksl");
    start("Slow.ksl");
    process();
    ASSERT_NE(app.viewMgr.last, nullptr);
    app.viewMgr.last->requestClose(0);
    process();
    EXPECT_TRUE(manager->dialogModel().lstModels().empty());
    EXPECT_TRUE(host->events.empty());
}

TEST_F(cEDConnectionMgrTest, DestroyingTheManagerCancelsItsScripts) {
    folder.script("Slow.ksl", "while (1) pause();");
    start("Slow.ksl");
    process();
    manager.reset();
    const std::vector<std::string> expected = {"error 1 Canceled."};
    EXPECT_EQ(host->events, expected);
}

TEST_F(cEDConnectionMgrTest, WithoutGUINoDialogIsDeployed) {
    app.viewMgr.setSuppressGUI(true);
    folder.script("Ok.ksl", "int x = 1;");
    start("Ok.ksl");
    runUntil([&] { return allFinished > 0; });
    EXPECT_TRUE(app.viewMgr.deployed.empty());
    EXPECT_TRUE(has("success 1"));
}

TEST_F(cEDConnectionMgrTest, SettingsRoundTrip) {
    {
        ksa::cDMSerialize2Model into(
            manager->settingsModel().codModel("DemoConnect", kmva::cDMDataModel::CodReuse), false);
        into.newLabel("Retries");
        into.store(std::int64_t{3});
    }
    ksa::cSerializeBinary out;
    out.setPreferNoLabels(false);
    manager->storeSettings(out);
    cByteArray bytes;
    out.swapData(bytes);

    kmva::cDMDataModel otherCtrl("Ctrl");
    cEDConnectionMgr other(*host, *host, otherCtrl);
    ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    other.loadSettings(in);
    kmva::cDMDataModel* loaded =
        other.settingsModel().tryFindModel("DemoConnect", kcs::cComponentAddr(0, 0));
    ASSERT_NE(loaded, nullptr);
    auto* retries = dynamic_cast<kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>*>(
        loaded->tryFindNode("Retries", kcs::cComponentAddr(0, 0), nullptr));
    ASSERT_NE(retries, nullptr);
    EXPECT_EQ(retries->value(), 3);

    // Without the label nothing changes.
    ksa::cSerializeBinary empty;
    empty.newLabel("Other");
    empty.store(true);
    cByteArray none;
    empty.swapData(none);
    ksa::cDeserializeBinary noLabel{ksa::cDeserializeBinary::tConstByteRef(none, 0)};
    other.loadSettings(noLabel);
    EXPECT_EQ(countOf(other.settingsModel().lstModels()), 1U);
}

TEST_F(cEDConnectionMgrTest, BcpCommandWaitsASecondForAnAnswer) {
    loadNetExtension();
    const cUdpPeer silent;
    const cScopedEnv destination("KOV_UDPB_DESTINATION", silent.address());
    const cScopedEnv ports("KOV_UDPB_PORTS", "9001=0");
    folder.script("Ask.ksl", "bool now = bcpCommand(1, \"X9\", \"\", false);"
                             "bool late = bcpCommand(1, \"X9\", \"\", true);"
                             "if (!now && !late) setProgressMsg(0, \"silent\");");
    folder.script("Short.ksl", "bcpCommand(1, \"X9\", \"\");");
    const auto began = std::chrono::steady_clock::now();
    start("Ask.ksl");
    runUntil([&] { return allFinished > 0; });
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - began)
                        .count();
    EXPECT_TRUE(has("progress 1 0 silent")) << (thrown.empty() ? "" : thrown[0]);
    EXPECT_GE(ms, 1000);
    EXPECT_LT(ms, 3000);
    // Both commands reached the network.
    EXPECT_TRUE(silent.receive(0).has_value());
    EXPECT_TRUE(silent.receive(0).has_value());

    start("Short.ksl");
    runUntil([&] { return allFinished > 1; });
    EXPECT_TRUE(has("error 2 Runtime error in connect script!"));
}

TEST_F(cEDConnectionMgrTest, DemoConnectReachesTheDemoProcessAndLoadsThePlugIn) {
    loadNetExtension();
    cBcpDemoProcess device;
    ASSERT_FALSE(device.address.empty());

    EXPECT_EQ(start("DemoConnect.ksl", device.address.c_str()), 1U);
    runUntil([&] { return allFinished > 0; });
    ASSERT_FALSE(host->events.empty());
    EXPECT_EQ(host->events.front(), "progress 1 10 Asking the demo device ...");
    EXPECT_EQ(host->events.back(), "success 1") << (thrown.empty() ? "" : thrown[0]);
    // The plug-in outlives the script that loaded it.
    process();
    unsigned int demos = 0;
    for (kcs::cManagedComponent* managed : app.componentMgr().components())
        if (managed->component().info().context() == kstd::cAsciiString("lcUnitDemo")) {
            EXPECT_FALSE(managed->component().toRemove());
            ++demos;
        }
    EXPECT_EQ(demos, 1U);
}

TEST_F(cEDConnectionMgrTest, DemoConnectFailsWhereNoDeviceListensAndLoadsNothing) {
    loadNetExtension();
    // The device answers the search, but nobody listens on port 1 of the loopback interface.
    cBcpDemoProcess device;
    ASSERT_FALSE(device.address.empty());

    EXPECT_EQ(start("DemoConnect.ksl", "127.0.0.1:1"), 1U);
    runUntil([&] { return allFinished > 0; });
    EXPECT_TRUE(has("progress 1 100 No demo device listens at 127.0.0.1:1."));
    EXPECT_EQ(host->events.back(), "error 1 Connect script failed.");
    EXPECT_TRUE(thrown.empty()) << thrown[0];
    process();
    for (kcs::cManagedComponent* managed : app.componentMgr().components())
        EXPECT_NE(managed->component().info().context(), kstd::cAsciiString("lcUnitDemo"));
}

} // namespace

// The device search dialog in the headless device manager: made by the first "Scan" and shown
// by every one, its tree, a search with and without the plug-in scan, the buttons' enabled
// states, the notes of scans that found nothing, Connect with the GUI suppressed, the form's
// end and the search at start-up.
#include "../bcp/bcptesthelpers.h"
#include "../demodevice/demotesthelpers.h"
#include "kov_core/sa/cserializebinary.h"
#include "lib_progunit/lcprogunitmgm/cedsearchdialog.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstracteditem.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstractedscan.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "../../support/testpaths.h"
#include "searchtesthelpers.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kovtest::text;
using tBoolView = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
using tActionView = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
using tProgressView = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

/// A silent peer on loopback, named to the network scan as the only destination; built
/// before the device manager's fixture and ended after it.
struct cSilentScanPeer {
    kovtest::cUdpPeer peer;
    kovtest::cScopedEnv destination{"KOV_UDPB_DESTINATION", peer.address()};
    kovtest::cScopedEnv ports{"KOV_UDPB_PORTS", "9000=0,9001=0"};
};

/// The device manager with both fixture plug-ins in the plug-in folder; the network scan
/// asks a silent peer on loopback.
class cSearchDialogTest
    : protected cSilentScanPeer,
      public kovtest::tUnitMgrTest<kovtest::cUnitMgrTestApp, kovtest::cPluginFolder> {
protected:
    cSearchDialogTest() {
        kovtest::loadNetExtension();
        folder.addBothPlugins();
        start();
    }

    /// Submits "Scan"; the dialog it made or showed.
    cEDSearchDialog& scan() {
        ctrlNode("Scan").submit();
        EXPECT_NE(unitMgr->searchDialog(), nullptr);
        return *unitMgr->searchDialog();
    }
    /// scan(), then the search starts again without the network scan (which takes seconds).
    cEDSearchDialog& scanWithoutNetwork() {
        cEDSearchDialog& dialog = scan();
        tBoolView(node(dialog, "boSearchNetwork")) = false;
        node(dialog, "Start").submit();
        return dialog;
    }
    static kmva::cAbstractNodeUI& node(cEDSearchDialog& dialog, const char* name) {
        kmva::cAbstractNodeUI* found =
            dialog.model().tryFindNode(name, kcs::cComponentAddr(0, 0));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    static bool enabled(cEDSearchDialog& dialog, const char* name) {
        return tActionView(node(dialog, name)).properties().isEnabled();
    }
    static std::int64_t progress(cEDSearchDialog& dialog) {
        return tProgressView(node(dialog, "iProgress")).value();
    }
    /// Runs the plug-in scan's run and then the check work, as the queue would when due.
    static void finishSearch() {
        if (kpi::cWork* work = kovtest::cManualMainQueue::find("plugin scanner"))
            work->action();
        kpi::cWork* check = kovtest::cManualMainQueue::find("check scanner finished");
        ASSERT_NE(check, nullptr);
        check->action();
    }
    /// Makes row the tree's current row, as a view does.
    static void select(cEDSearchDialog& dialog, cTreeView::cRow& row) {
        dialog.tree().object().setCurrent(row);
        dialog.tree().submitProperties();
    }
    /// The child row of the plug-in row whose item has the name.
    static cTreeView::cRow* pluginRow(cEDSearchDialog& dialog, const std::string& name) {
        cTreeView::cRow& top = dialog.pluginRow();
        for (unsigned int i = 0; i < top.childCount(); ++i) {
            if (text(top.child(i).item(0).text().key()) == name)
                return &top.child(i);
        }
        ADD_FAILURE() << "no plug-in row " << name;
        return nullptr;
    }
};

TEST_F(cSearchDialogTest, ScanMakesOneDialogAndEveryShowDeploysTheFormAndSearches) {
    EXPECT_EQ(unitMgr->searchDialog(), nullptr);
    cEDSearchDialog& dialog = scan();
    EXPECT_EQ(unitMgr->ctrl().tryFindModel(kstd::cAsciiString("Search"), kcs::cComponentAddr(0, 0)),
              &dialog.model());
    EXPECT_EQ(app.views.deployed, std::vector<std::string>{"edManager/frmScan.xui"});
    const kmva::cDVFormBase* first = dialog.form().get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(progress(dialog), 101);
    EXPECT_FALSE(enabled(dialog, "Start"));
    EXPECT_FALSE(dialog.scans()[0]->isFinished()); // the network scan runs for seconds
    finishSearch();
    EXPECT_EQ(progress(dialog), 101);
    EXPECT_EQ(dialog.pluginRow().childCount(), 2u);

    EXPECT_EQ(&scan(), &dialog);
    EXPECT_EQ(app.views.deployed.size(), 2u);
    EXPECT_NE(dialog.form().get(), nullptr);
    EXPECT_EQ(dialog.pluginRow().childCount(), 0u); // a new search
    tBoolView(node(dialog, "boSearchNetwork")) = false;
    node(dialog, "Start").submit();
    finishSearch();
    EXPECT_EQ(progress(dialog), 100);
    EXPECT_TRUE(enabled(dialog, "Start"));
    EXPECT_EQ(dialog.pluginRow().childCount(), 2u);
    EXPECT_EQ(kovtest::cManualMainQueue::count("check scanner finished"), 0u);

    // Start again: the items of the last search go, each plug-in is listed once more.
    node(dialog, "Start").submit();
    EXPECT_EQ(dialog.pluginRow().childCount(), 0u);
    finishSearch();
    EXPECT_EQ(dialog.pluginRow().childCount(), 2u);
}

TEST_F(cSearchDialogTest, TheTreeHasThreeColumnsAndThreeScanRowsWithIcons) {
    cEDSearchDialog& dialog = scan();
    const cTreeView& tree = dialog.tree().object();
    ASSERT_EQ(tree.header().itemCount(), 3u);
    EXPECT_EQ(text(tree.header().item(0).text()) + "," + text(tree.header().item(1).text()) +
                  "," + text(tree.header().item(2).text()),
              "Device,Connection,Serial");
    EXPECT_EQ(std::string(tree.header().item(1).text().key().c_str()), "Connection");
    ASSERT_EQ(tree.root().childCount(), 3u);
    struct cCase {
        cTreeView::cRow* row;
        const char* text;
        unsigned char size;
    };
    const cCase cases[] = {{&dialog.manualRow(), "Connect manually...", 32},
                           {&dialog.networkRow(), "Network devices", 48},
                           {&dialog.pluginRow(), "Plugin devices", 48}};
    for (unsigned int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(&tree.root().child(i), cases[i].row);
        const cTreeView::cItem& cell = cases[i].row->item(0);
        EXPECT_EQ(text(cell.text()), cases[i].text);
        // Keyed by its words, so that a translating view finds it in the locale.
        EXPECT_EQ(std::string(cell.text().key().c_str()), cases[i].text);
        const std::string png = text(cell.pixmap());
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // Width and height in the image header.
        EXPECT_EQ(static_cast<unsigned char>(png[19]), cases[i].size);
        EXPECT_EQ(static_cast<unsigned char>(png[23]), cases[i].size);
    }
}

TEST_F(cSearchDialogTest, ASwitchedOffPluginScanIsResetButNotStarted) {
    cEDSearchDialog& dialog = scanWithoutNetwork();
    finishSearch();
    ASSERT_EQ(dialog.pluginRow().childCount(), 2u);
    tBoolView(node(dialog, "boSearchPlugins")) = false;
    node(dialog, "Start").submit();
    EXPECT_EQ(dialog.pluginRow().childCount(), 0u);
    EXPECT_TRUE(dialog.scans()[2]->items().empty());
    EXPECT_EQ(kovtest::cManualMainQueue::count("plugin scanner"), 0u);
    EXPECT_EQ(progress(dialog), 101);
    finishSearch();
    EXPECT_EQ(progress(dialog), 100);
}

TEST_F(cSearchDialogTest, ConnectAndIdentifyFollowTheSelectedRow) {
    cEDSearchDialog& dialog = scanWithoutNetwork();
    finishSearch();
    cTreeView::cRow* demo = pluginRow(dialog, "Demo programmer device");
    cTreeView::cRow* noInfo = pluginRow(dialog, "Plug-in without device information.");
    ASSERT_TRUE(demo && noInfo);
    struct cCase {
        const char* name;
        cTreeView::cRow* row;
        bool connect;
    };
    const cCase cases[] = {
        {"root", &dialog.tree().object().root(), false},
        {"manual connection", &dialog.manualRow(), true},
        {"network row", &dialog.networkRow(), false},
        {"plug-in row", &dialog.pluginRow(), false},
        {"demo plug-in", demo, true},
        {"plug-in without sltEDInfo", noInfo, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        select(dialog, *c.row);
        EXPECT_EQ(enabled(dialog, "Connect"), c.connect);
        EXPECT_FALSE(enabled(dialog, "Identify")); // no item here has an identify script
        // Nothing to run: the connection manager is not asked.
        if (!c.connect)
            node(dialog, "Connect").submit();
    }
    EXPECT_TRUE(unitMgr->connectionMgr().dialogModel().lstModels().empty());
}

TEST_F(cSearchDialogTest, ConnectWithoutGUIRunsTheItemsScriptAndTheDeviceIsListed) {
    app.views.setSuppressGUI(true);
    folder.addConnectScript("lcUnitDemo.ksl");
    folder.addConnectScript("ConnectManually.ksl");
    cEDSearchDialog& dialog = scanWithoutNetwork();
    EXPECT_TRUE(app.views.deployed.empty());
    EXPECT_EQ(dialog.form().get(), nullptr);
    EXPECT_EQ(progress(dialog), 101);
    finishSearch();
    kovtest::cDebugCapture capture;

    // The manual connection runs with an empty address.
    select(dialog, dialog.manualRow());
    node(dialog, "Connect").submit();
    EXPECT_TRUE(kovtest::driveUntil(
        [&] { return capture.contains("Manual connection: no device address given."); }));
    // The user started it: the failure reaches the user.
    EXPECT_TRUE(kovtest::driveUntil([&] { return !app.reported.empty(); }));
    EXPECT_EQ(app.reported, std::vector<std::string>{
                                "Unable to connect to device! / No device address given."});
    app.reported.clear();

    // The status line says the action in the language of the moment.
    kucs::cLILocale& locale = app.liLocale();
    locale.loadFromFile(kucs::cString(
        (std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + "/data/gui/lang/de.lng").c_str()));
    const auto message = [&] {
        return text(kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>(
                        node(dialog, "sMessage"))
                        .value()
                        .ascii('?'));
    };
    select(dialog, *pluginRow(dialog, "Demo programmer device"));
    node(dialog, "Connect").submit();
    // The plug-in is named as its row shows it, in German ("?" for the umlaut here).
    EXPECT_EQ(message(), "Verbinden mit Demo-Programmierger?t ...");
    EXPECT_TRUE(kovtest::driveUntil([&] { return !listed().empty(); }));
    EXPECT_EQ(listed(), std::vector<std::string>{"Demo - 0"});
    EXPECT_TRUE(app.reported.empty()) << app.reported.front();
    EXPECT_TRUE(kovtest::driveUntil([&] { return message().find(": ") != std::string::npos; }));
    EXPECT_EQ(message(), "Verbinden mit Demo-Programmierger?t: Demoger?t verbunden.");
    locale.clear();
}

TEST_F(cSearchDialogTest, ConnectOnANetworkItemRunsItsScriptAndTheDeviceIsListed) {
    app.views.setSuppressGUI(true);
    folder.addConnectScript("NetV5PUnknownFw4Connect.ksl");
    const unsigned int port = kovtest::cUdpPeer().port(); // free a moment ago
    // The script reaches the device's programming port, which the settings give, at the
    // address it was found at.
    kovtest::cDemoProcess device("N1", "Lab",
                                 {"--bcp-port", std::to_string(port), "--net-type", "vorta5p",
                                  "--mac", "02:4B:7E:F0:00:01", "--firmware", "4.10"});
    ASSERT_FALSE(device.address.empty());
    const cByteArray settings = kovtest::networkPortSettings(device.address);
    ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(settings, 0)};
    unitMgr->loadSettings(in);
    const kovtest::cScopedEnv toDevice("KOV_UDPB_DESTINATION", "127.0.0.1:" + std::to_string(port));
    cEDSearchDialog& dialog = scan();
    ASSERT_TRUE(kovtest::driveUntil([&] { return dialog.scans()[0]->isFinished(); },
                                    std::chrono::seconds(20)));
    finishSearch();
    EXPECT_EQ(progress(dialog), 100);
    cTreeView::cRow& top = dialog.networkRow();
    cTreeView::cRow* found = nullptr;
    for (unsigned int i = 0; i < top.childCount(); ++i) {
        if (text(top.child(i).item(0).text()) == "Lab (Vorta5-P)")
            found = &top.child(i);
    }
    ASSERT_NE(found, nullptr);
    select(dialog, *found);
    EXPECT_TRUE(enabled(dialog, "Connect"));
    EXPECT_TRUE(enabled(dialog, "Identify"));
    node(dialog, "Connect").submit();
    EXPECT_TRUE(kovtest::driveUntil([&] { return !listed().empty(); }));
    EXPECT_EQ(listed(), std::vector<std::string>{"Demo - N1 - Lab"});
}

TEST_F(cSearchDialogTest, AScanThatFoundNothingSaysWhereItLookedInARowOfItsOwn) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.plugins()))
        std::filesystem::remove(entry.path());
    cEDSearchDialog& dialog = scan();
    ASSERT_TRUE(kovtest::driveUntil([&] { return dialog.scans()[0]->isFinished(); },
                                    std::chrono::seconds(20)));
    finishSearch();
    ASSERT_EQ(progress(dialog), 100);
    struct cCase {
        const char* name;
        cTreeView::cRow* row;
        std::string note; // "": no row
        const char* key;
    };
    // Both parts of the network scan send to the silent peer: it is named once.
    const cCase cases[] = {
        {"network", &dialog.networkRow(),
         "No network device answered the search sent to:\n" + peer.address(),
         "No network device answered the search sent to:%targets%"},
        {"plug-ins", &dialog.pluginRow(), "No device plug-in found in " + folder.plugins() + ".",
         "No device plug-in found in %folder%."},
        {"manual connection", &dialog.manualRow(), "", ""},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.note.empty()) {
            EXPECT_EQ(c.row->childCount(), 0u);
            continue;
        }
        ASSERT_EQ(c.row->childCount(), 1u);
        cTreeView::cRow& note = c.row->child(0);
        EXPECT_EQ(text(note.item(0).text()), c.note);
        EXPECT_EQ(std::string(note.item(0).text().key().c_str()), c.key);
        // The note is no device: nothing to connect.
        select(dialog, note);
        EXPECT_EQ(dialog.selectedItem(), nullptr);
        EXPECT_FALSE(enabled(dialog, "Connect"));
    }

    // A new search drops the notes; a scan switched off gets none.
    tBoolView(node(dialog, "boSearchNetwork")) = false;
    node(dialog, "Start").submit();
    EXPECT_EQ(dialog.pluginRow().childCount(), 0u);
    finishSearch();
    EXPECT_EQ(dialog.networkRow().childCount(), 0u);
    EXPECT_EQ(dialog.pluginRow().childCount(), 1u);
}

TEST_F(cSearchDialogTest, TheFormGoesInAWorkAfterItsCloseRequestAndAtClose) {
    cEDSearchDialog& dialog = scan();
    kstd::tSharedObject<kmva::cDVFormBase> form = dialog.form();
    ASSERT_TRUE(form);
    form->requestClose(0);
    form->requestClose(0); // one release work, the later one
    EXPECT_EQ(kovtest::cManualMainQueue::count("destroy search dialog"), 1u);
    EXPECT_EQ(dialog.form().get(), form.get()); // not inside its own signal
    process(2);
    EXPECT_EQ(dialog.form().get(), nullptr);
    form = kstd::tSharedObject<kmva::cDVFormBase>();

    scan();
    ASSERT_NE(dialog.form().get(), nullptr);
    node(dialog, "Close").submit();
    EXPECT_EQ(dialog.form().get(), nullptr);
    // Closing the form leaves the search running.
    EXPECT_EQ(progress(dialog), 101);
}

TEST_F(cSearchDialogTest, ShowSearchDialogOnStartOpensItInTheDelayedSearch) {
    tBoolView(ctrlNode("boShowSearchDialogOnStart")) = true;
    unitMgr->applySettings();
    kpi::cWork* work = kovtest::cManualMainQueue::find("Delayed ProgUnit search.");
    ASSERT_NE(work, nullptr);
    work->action();
    ASSERT_NE(unitMgr->searchDialog(), nullptr);
    EXPECT_EQ(app.views.deployed, (std::vector<std::string>{"edManager/frmKnownDevices.xui",
                                                             "edManager/frmScan.xui"}));
    EXPECT_TRUE(app.views.forms.empty()); // no no-devices form without the demo device
}

TEST_F(cSearchDialogTest, SearchOnStartComesWhenTheSettingsArriveLate) {
    // A slow start: whatever was planned at creation is long due before the settings come.
    if (kovtest::cManualMainQueue::find("Delayed ProgUnit search."))
        due("Delayed ProgUnit search.");
    process();
    ASSERT_EQ(unitMgr->searchDialog(), nullptr);
    ksa::cSerializeBinary out;
    out.setPreferNoLabels(false);
    out.newLabel("ShowSearchDialogOnStart").store(true);
    ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(out.ownData(), 0)};
    unitMgr->loadSettings(in);
    unitMgr->applySettings();
    due("Delayed ProgUnit search.");
    process();
    EXPECT_NE(unitMgr->searchDialog(), nullptr);
}

TEST_F(cSearchDialogTest, ShownOnStartTheSearchHasNoNoDevicesFormOverIt) {
    // Only the demo device: the no-devices form would come, modal over the search, blocking it
    // and opening it a second time through its "Search".
    unitMgr->applySettings();
    process();
    ASSERT_TRUE(unitMgr->demoLoaded());
    kovtest::cCounter scans;
    ctrlNode("Scan").sigChanged().connect(scans.slot(), 1);
    tBoolView(ctrlNode("boShowSearchDialogOnStart")) = true;
    app.views.formResult = 1000;
    kpi::cWork* work = kovtest::cManualMainQueue::find("Delayed ProgUnit search.");
    ASSERT_NE(work, nullptr);
    work->action();
    EXPECT_NE(unitMgr->searchDialog(), nullptr);
    EXPECT_TRUE(app.views.forms.empty());
    EXPECT_EQ(scans.calls, 0u);
}

TEST_F(cSearchDialogTest, RemovingTheManagerDuringASearchEndsTheDialog) {
    (void)scan();
    kovtest::cDebugCapture capture;
    app.componentMgr().removeAllComponentsNow();
    EXPECT_TRUE(capture.contains("cEDSearchDialog::~cEDSearchDialog()"));
    EXPECT_EQ(kovtest::cManualMainQueue::count("plugin scanner"), 0u);
    EXPECT_EQ(kovtest::cManualMainQueue::count("check scanner finished"), 0u);
    process(2);
}

} // namespace

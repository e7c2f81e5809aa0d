// The known devices of the device manager: listed devices becoming known items, the stored
// record "KnownProgUnits", and the automatic connection at start, also of the demo device
// after a restart.
#include "../bcp/bcptesthelpers.h"
#include "../demodevice/demotesthelpers.h"
#include "../progunittestapp.h"
#include "knowntesthelpers.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace {

using kovtest::text;
using tStrings = std::vector<std::string>;

class cEDKnownManagerTest : public kovtest::cKnownTest {
protected:
    /// The "ED" records of the stored settings as "name/serial/autoConnect".
    tStrings storedRecords() {
        ksa::cSerializeBinary out;
        out.setPreferNoLabels(false);
        unitMgr->storeSettings(out);
        ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(out.ownData(), 0)};
        tStrings records;
        in.findLabel("KnownProgUnits");
        ksa::cContext outer(in.getContext(nullptr));
        while (!in.eoc()) {
            ksa::cContext record(in.getContext("ED"));
            kstd::cAsciiString name, serial;
            bool autoConnect = false;
            in.findLabel("Name").load(name);
            in.findLabel("Serial").load(serial);
            in.findLabel("AutoConnect").load(autoConnect);
            records.push_back(text(name) + "/" + text(serial) + "/" + (autoConnect ? "1" : "0"));
            record.release();
        }
        outer.release();
        return records;
    }
    /// Writes a connect script that prints "connect <address>".
    void addPrintingScript(const std::string& name) {
        std::filesystem::create_directories(folder.dir.path("progUnits/connectScripts"));
        std::ofstream(folder.dir.path("progUnits/connectScripts/" + name))
            << "print(\"connect \", getEDAddress());";
    }
};

TEST_F(cEDKnownManagerTest, ListedDeviceBecomesKnownAndStaysKnownAfterLeaving) {
    const std::string address = text(addDevice("A", "1").toString());
    process();
    EXPECT_EQ(rows(), tStrings{"A|" + address + "||Yes|yes"});
    EXPECT_EQ(storedRecords(), tStrings{"A/1/0"});

    // Disconnected: the device manager was asked to let it go, so it is not lost.
    unitMgr->noteAskedToGo(unitMgr->progUnits().at(0)->address());
    app.componentMgr().removeComponent(unitMgr->progUnits().at(0)->address());
    process();
    EXPECT_EQ(unitMgr->progUnits().size(), 0u);
    EXPECT_EQ(rows(), tStrings{"A|" + address + "|||"});
    EXPECT_EQ(item(0).connectedDevice(), nullptr);
    EXPECT_EQ(item(0).flags(), 0u);
}

TEST_F(cEDKnownManagerTest, TheColumnsAreKeyedByTheirWordsForATranslatingView) {
    const cTreeView::cSingleRow& header = known().knownDevices().object().header();
    std::vector<std::string> keys;
    for (unsigned int i = 0; i < header.itemCount(); ++i)
        keys.emplace_back(header.item(i).text().key().c_str());
    EXPECT_EQ(keys, (tStrings{"Device", "Address", "AutoConnect", "Connected", "Current"}));
}

TEST_F(cEDKnownManagerTest, StoredRecordsLoadOncePerKeyAndLinkRegisteringDevices) {
    loadSettings(kovtest::knownSettings({{"A", "1", "Ok.ksl", "x", true},
                                         {"A", "1", "Other.ksl", "y", false},
                                         {"B", "2", "Ok.ksl", "z", false}}));
    EXPECT_EQ(rows(), (tStrings{"A|x|Yes||", "B|z|||"}));
    // Settings without the label change nothing.
    ksa::cSerializeBinary other;
    other.setPreferNoLabels(false);
    other.newLabel("HideNoEDsDialog").store(true);
    loadSettings(other.ownData());
    EXPECT_EQ(rows().size(), 2u);

    const std::string address = text(addDevice("A", "1").toString());
    process();
    EXPECT_EQ(rows(), (tStrings{"A|" + address + "|Yes|Yes|yes", "B|z|||"}));
    EXPECT_EQ(item(0).flags(), cEDKnownManager::FlagAutoConnect | cEDKnownManager::FlagConnected |
                                   cEDKnownManager::FlagCurrent);
    EXPECT_EQ(storedRecords(), (tStrings{"A/1/1", "B/2/0"}));

    known().setCurrentDevice(kstd::cAsciiString());
    EXPECT_EQ(rows()[0], "A|" + address + "|Yes|Yes|");
}

TEST_F(cEDKnownManagerTest, RecordWithoutARequiredLabelFailsAfterTheEarlierOnes) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("KnownProgUnits");
    ksa::cContext outer(s.newContext(nullptr));
    ksa::cContext good(s.newContext("ED"));
    for (const char* label : {"Name", "CustomString", "Serial"})
        s.newLabel(label).store(kstd::cAsciiString("G"));
    s.newLabel("Pixmap").storeBlock(nullptr, 0);
    s.newLabel("AutoConnect").store(false);
    good.release();
    ksa::cContext bad(s.newContext("ED"));
    s.newLabel("Name").store(kstd::cAsciiString("B"));
    bad.release();
    outer.release();
    EXPECT_THROW(loadSettings(s.ownData()), kstd::cAbstractException);
    EXPECT_EQ(rows(), tStrings{"G (G)||||"});
}

TEST_F(cEDKnownManagerTest, AutoConnectTriesEveryMarkedDeviceAndReportsEachFailure) {
    addPrintingScript("Ok.ksl");
    loadSettings(kovtest::knownSettings({{"A", "1", "Ok.ksl", "a", true},
                                         {"B", "2", "Missing.ksl", "b", true},
                                         {"C", "3", "Ok.ksl", "c", true},
                                         {"D", "4", "Ok.ksl", "d", false}}));
    unitMgr->applySettings();
    EXPECT_EQ(kovtest::cManualMainQueue::count("Delayed auto connect"), 1u);
    EXPECT_EQ(kovtest::cManualMainQueue::count("AutoConnect Finished."), 0u);
    EXPECT_EQ(app.views.deployed.front(), "edManager/frmKnownDevices.xui");

    kovtest::cDebugCapture capture;
    due("Delayed auto connect");
    process();
    EXPECT_TRUE(capture.contains("== SCRIPT ==: connect a")) << capture.text();
    EXPECT_TRUE(capture.contains("== SCRIPT ==: connect c")) << capture.text();
    EXPECT_FALSE(capture.contains("== SCRIPT ==: connect d"));
    // The failing device loses its mark; the others keep theirs.
    const tStrings table = rows();
    EXPECT_EQ(tStrings(table.begin(), table.begin() + 4),
              (tStrings{"A|a|Yes||", "B|b|||", "C|c|Yes||", "D|d|||"}));
    ASSERT_EQ(app.reported.size(), 1u);
    EXPECT_EQ(app.reported[0].rfind("Unable to connect to device!", 0), 0u) << app.reported[0];
    // Once every script has ended the start-up goes on: no device came, so the demo does.
    EXPECT_TRUE(unitMgr->demoLoaded());
    EXPECT_EQ(table.size(), 5u);
}

// A device process that ends (end of stream) or falls silent (no answer to the keep-alive)
// is lost without any action: the known devices say so, the device manager lets it go, the
// log names it as the known devices do, and its device object keeps why it went and tells
// its documents.
TEST_F(cEDKnownManagerTest, ADeviceWhoseProcessEndsOrFallsSilentIsLostWithoutAnAction) {
    kovtest::loadNetExtension();
    folder.addConnectScript("DemoConnect.ksl");
    folder.linkPlugins();
    folder.addScript("Demo", "pause();");
    kovtest::cTestLog log;
    log.bind(app);
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "ended");
        kovtest::cBcpDemoProcess device;
        ASSERT_FALSE(device.address.empty());
        (void)unitMgr->executeConnectScript("DemoConnect.ksl", device.address.c_str(), "");
        ASSERT_TRUE(kovtest::driveUntil([&] { return unitMgr->progUnits().size() == 1; }))
            << (app.reported.empty() ? "" : app.reported[0]);
        kstd::tSharedObject<cProgUnit> unit = unitMgr->progUnits().at(0)->node().value();
        bool told = false;
        struct cListener : krmi::cConnectable {
            bool* told;
            piVoid slt() {
                *told = true;
                return {};
            }
        } listener;
        listener.told = &told;
        unit->sigEDLost.connect(krmi::slotCall(listener, &cListener::slt), 1);
        EXPECT_EQ(rows().front().rfind("lab (Demo)|" + device.address + "||Yes|", 0), 0u)
            << rows().front();

        // The loss is told in the language of the moment.
        kucs::cLILocale& locale = app.liLocale();
        if (silent) {
            locale.loadFromFile(kucs::cString(
                (std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + "/data/gui/lang/de.lng").c_str()));
            device.signal(SIGSTOP);
        } else {
            device.kill();
        }
        const tStrings lost{"lab (Demo)|" + device.address + "||Lost|"};
        EXPECT_TRUE(kovtest::driveUntil([&] {
            return unitMgr->progUnits().size() == 0 && rows() == lost;
        })) << rows().front();
        locale.clear();
        EXPECT_TRUE(unit->isLost());
        EXPECT_TRUE(told);
        const std::string why =
            silent ? "Demo device at " + device.address + " gave no answer within 2 s!"
                   : "Connection to demo device at " + device.address + " is lost!";
        const auto line = std::find_if(log.written.begin(), log.written.end(), [&](const auto& m) {
            kstd::cAsciiString key;
            m.untranslated(key);
            return text(key).rfind("The device lab (Demo) was lost", 0) == 0;
        });
        ASSERT_NE(line, log.written.end()) << ::testing::PrintToString(log.messages);
        if (silent)
            EXPECT_EQ(kovtest::shippedGerman(*line),
                      "Das Ger\u00e4t lab (Demo) ging verloren: Das Demoger\u00e4t bei " +
                          device.address + " hat nicht innerhalb von 2 s geantwortet!");
        else
            EXPECT_EQ(log.messages[std::size_t(line - log.written.begin())],
                      "The device lab (Demo) was lost: " + why);
        log.messages.clear();
        log.written.clear();
        ASSERT_NE(unit->lostReason(), nullptr);
        EXPECT_EQ(text(unit->lostReason()->toMessage()), why);
        unit->sigEDLost.disconnect(listener);
        if (silent)
            device.signal(SIGCONT);
        device.kill();
    }
}

// The current device is lost while the in-process demo is listed, the same device is
// connected again and lost again: the demo never takes its place (the next chip opened
// would go to the simulated device). No device is current, in the known devices neither,
// until the user chooses one or a device connects.
TEST_F(cEDKnownManagerTest, ALostCurrentDeviceLeavesNoDeviceCurrent) {
    kovtest::loadNetExtension();
    folder.addConnectScript("DemoConnect.ksl");
    folder.linkPlugins();
    folder.addScript("Demo", "pause();");
    unitMgr->applySettings();
    process();
    ASSERT_TRUE(unitMgr->demoLoaded());
    const auto current = [&] {
        const kmva::cDMDataModel* model =
            app.views.tryResolveParameter("currentProgUnit", app.global);
        return model ? text(model->name()) : std::string("-");
    };
    const auto currentRows = [&] {
        tStrings marked;
        for (const std::string& row : rows())
            if (row.size() > 4 && row.compare(row.size() - 4, 4, "|yes") == 0)
                marked.push_back(row);
        return marked;
    };
    ASSERT_TRUE(kovtest::driveUntil([&] { return current() != "-"; }));
    const std::string demo = current();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        kovtest::cBcpDemoProcess device;
        ASSERT_FALSE(device.address.empty());
        (void)unitMgr->executeConnectScript("DemoConnect.ksl", device.address.c_str(), "");
        ASSERT_TRUE(kovtest::driveUntil([&] { return unitMgr->progUnits().size() == 2; }));
        ASSERT_TRUE(kovtest::driveUntil([&] { return current() != "-" && current() != demo; }))
            << current();
        EXPECT_EQ(currentRows().size(), 1u) << ::testing::PrintToString(rows());

        device.kill();
        ASSERT_TRUE(kovtest::driveUntil([&] { return unitMgr->progUnits().size() == 1; }));
        process();
        EXPECT_EQ(current(), "-");
        EXPECT_TRUE(currentRows().empty()) << ::testing::PrintToString(rows());
    }
}

TEST_F(cEDKnownManagerTest, DemoDeviceIsConnectedAgainAtTheNextStart) {
    kovtest::loadNetExtension();
    folder.addConnectScript("DemoConnect.ksl");
    folder.linkPlugins();
    kovtest::cBcpDemoProcess device;
    ASSERT_FALSE(device.address.empty());
    // The demo's device script names how it is connected again (a node per variable name).
    folder.addScript("Demo", "StringModel cfgAutoConnectScriptName(\"cfgAutoConnectScriptName\");"
                             "cfgAutoConnectScriptName = \"DemoConnect.ksl\";"
                             "StringModel cfgAutoConnectAddress(\"cfgAutoConnectAddress\");"
                             "cfgAutoConnectAddress = \"" +
                                 device.address + "\"; pause();");
    // Its script has set the nodes once it pauses.
    const auto named = [&] {
        return known().lastItem() && !known().lastItem()->autoConnectScript().empty();
    };

    (void)unitMgr->executeConnectScript("DemoConnect.ksl", device.address.c_str(), "");
    ASSERT_TRUE(kovtest::driveUntil(named)) << (app.reported.empty() ? "" : app.reported[0]);
    ASSERT_EQ(rows(), tStrings{"lab (Demo)|" + device.address + "||Yes|yes"});
    EXPECT_EQ(text(item(0).autoConnectScript()), "DemoConnect.ksl");
    item(0).setAutoConnect(true);
    ksa::cSerializeBinary settings;
    settings.setPreferNoLabels(false);
    unitMgr->storeSettings(settings);
    EXPECT_EQ(storedRecords(), tStrings{"Demo/A1/1"});

    app.componentMgr().removeAllComponentsNow();
    process();
    start();
    loadSettings(settings.ownData());
    EXPECT_EQ(rows(), tStrings{"lab (Demo)|" + device.address + "|Yes||"});
    unitMgr->applySettings();
    due("Delayed auto connect");
    const tStrings reconnected{"lab (Demo)|" + device.address + "|Yes|Yes|yes"};
    EXPECT_TRUE(kovtest::driveUntil([&] { return rows() == reconnected; })) << rows().front();
    EXPECT_TRUE(app.reported.empty()) << app.reported.front();
}

} // namespace

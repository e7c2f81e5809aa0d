// The known-devices pane: the enabled state of its buttons for the selected row, switching
// automatic connection, selecting a connected device, connecting and forgetting devices.
#include "knowntesthelpers.h"
#include "lib_progunit/lcprogunitmgm/cedknowndialog.h"
#include "lib_progunit/lcprogunitmgm/gang/cgangsetup.h"

#include <string>
#include <vector>

namespace {

using kovtest::text;
using tStrings = std::vector<std::string>;
using tPathView = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tColumnView = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tIndexView = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tMessageView = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;

/// Records the keys of the pane's select requests.
class cSelectRecorder : public krmi::cConnectable {
public:
    piVoid slt(const kstd::cAsciiString& key, bool flag) {
        keys.push_back(text(key) + (flag ? " true" : " false"));
        return {};
    }
    tStrings keys;
};

class cEDKnownDialogTest : public kovtest::cKnownTest {
protected:
    kmva::cAbstractNodeUI& node(const char* name) {
        kmva::cAbstractNodeUI* found =
            unitMgr->knownDialog().ctrlModel().tryFindNode(name, kcs::cComponentAddr(0, 0));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    /// Selects the row at path as the tree view does: path, then the current column.
    void select(const char* path) {
        tPathView(node("CurrentPath")) = kucs::cString(path);
        tColumnView(node("CurrentColumn")) = 0;
    }
    void activate(std::int64_t column) { tColumnView(node("SelectedColumn")) = column; }
    /// The enabled buttons as "Connect Disconnect Remove" (those enabled).
    std::string enabled() {
        std::string out;
        for (const char* name : {"Connect", "Disconnect", "Remove"})
            if (node(name).basicProperties().isEnabled())
                out += std::string(out.empty() ? "" : " ") + name;
        return out;
    }
    std::string path() { return text(tPathView(node("CurrentPath")).value()); }
    /// Why Remove is off, untranslated; "(no node)" without the node.
    std::string removeHint() {
        kmva::cAbstractNodeUI* hint =
            unitMgr->knownDialog().ctrlModel().tryFindNode("RemoveHint", kcs::cComponentAddr(0, 0));
        return hint ? text(tMessageView(*hint).value()) : "(no node)";
    }
};

TEST_F(cEDKnownDialogTest, NothingIsEnabledWithoutASelectedDevice) {
    EXPECT_EQ(enabled(), "");
    loadSettings(kovtest::knownSettings({{"A", "1", "Ok.ksl", "a", false}}));
    EXPECT_EQ(enabled(), "");
    for (const char* path : {"1", "x", "99999999999"}) {
        SCOPED_TRACE(path);
        select(path);
        EXPECT_EQ(enabled(), "");
    }
    select("0");
    EXPECT_EQ(enabled(), "Connect Remove");
}

TEST_F(cEDKnownDialogTest, ConnectedDeviceCanOnlyBeDisconnectedAndAutoConnectToggles) {
    addDevice("A", "1");
    process();
    cSelectRecorder selects;
    unitMgr->knownDialog().sigSelectDevice.connect(krmi::slotCall(selects, &cSelectRecorder::slt),
                                                   1);
    select("0");
    EXPECT_EQ(enabled(), "Disconnect");

    activate(2);
    EXPECT_EQ(rows()[0].substr(rows()[0].find('|', 2)), "|Yes|Yes|yes");
    activate(2);
    EXPECT_EQ(rows()[0].substr(rows()[0].find('|', 2)), "||Yes|yes");
    EXPECT_TRUE(selects.keys.empty());
    activate(0);
    EXPECT_EQ(selects.keys, tStrings{"A-1- true"});
}

TEST_F(cEDKnownDialogTest, ActivatingAConnectedDeviceMakesItCurrent) {
    addDevice("A", "1");
    process();
    addDevice("B", "2");
    process();
    ASSERT_EQ(rows()[1].substr(rows()[1].size() - 3), "yes");
    select("0");
    activate(1);
    EXPECT_EQ(
        tIndexView(*unitMgr->ctrl().tryFindNode("ProgUnitListIndex", kcs::cComponentAddr(0, 0)))
            .value(),
        0);
    EXPECT_EQ(rows()[0].substr(rows()[0].size() - 3), "yes");
    EXPECT_EQ(rows()[1].back(), '|');

    // An unconnected device is left alone.
    app.componentMgr().removeComponent(unitMgr->progUnits().at(0)->address());
    process();
    const tStrings before = rows();
    activate(1);
    EXPECT_EQ(rows(), before);
}

TEST_F(cEDKnownDialogTest, ConnectRunsTheAutoConnectScriptAtTheConnectAddress) {
    std::filesystem::create_directories(folder.dir.path("progUnits/connectScripts"));
    std::ofstream(folder.dir.path("progUnits/connectScripts/Ok.ksl"))
        << "print(\"connect \", getEDAddress());";
    loadSettings(kovtest::knownSettings({{"A", "1", "Ok.ksl", "addr", false}}));
    select("0");
    kovtest::cDebugCapture capture;
    node("Connect").submit();
    process();
    EXPECT_TRUE(capture.contains("== SCRIPT ==: connect addr")) << capture.text();
}

TEST_F(cEDKnownDialogTest, RemoveSelectsTheLastRowAndEmptiesThePathAtTheEnd) {
    loadSettings(kovtest::knownSettings(
        {{"A", "1", "", "a", false}, {"B", "2", "", "b", false}, {"C", "3", "", "c", false}}));
    select("1");
    node("Remove").submit();
    EXPECT_EQ(rows(), (tStrings{"A|a|||", "C|c|||"}));
    EXPECT_EQ(path(), "1");
    EXPECT_EQ(enabled(), "Remove");
    node("Remove").submit();
    node("Remove").submit();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(path(), "");
    EXPECT_EQ(enabled(), "");
}

TEST_F(cEDKnownDialogTest, RemoveHintSaysWhyRemoveIsOffForTheSelectedDevice) {
    // Without devices at start the in-process demo device comes: the first row.
    unitMgr->applySettings();
    process();
    loadSettings(kovtest::knownSettings({{"A", "1", "Ok.ksl", "a", false}}));
    addDevice("B", "2");
    process();
    ASSERT_EQ(rows().size(), 3u);
    const std::string demo = "The demo device runs inside this program. Disconnect it to remove "
                             "it; it comes back at the next start when no device is found.";
    const std::string connected = "The device is connected. Disconnect it to remove it.";
    const struct {
        const char* path;
        std::string enabled;
        std::string hint;
    } cases[] = {
        {"0", "Disconnect", demo},
        {"1", "Connect Remove", ""},
        {"2", "Disconnect", connected},
        // No device selected: nothing to say.
        {"", "", ""},
        {"7", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        select(c.path);
        EXPECT_EQ(enabled(), c.enabled);
        EXPECT_EQ(removeHint(), c.hint);
    }

    // The hint follows the selected device's connection.
    select("2");
    app.componentMgr().removeComponent(unitMgr->progUnits().at(1)->address());
    process();
    EXPECT_EQ(enabled(), "Remove");
    EXPECT_EQ(removeHint(), "");
}

TEST_F(cEDKnownDialogTest, KnownGangIsCreatedAgainFromItsStoredSetup) {
    folder.addScript("Gang", "pause();");
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("KnownProgUnits");
    ksa::cContext outer(s.newContext(nullptr));
    ksa::cContext record(s.newContext("ED"));
    s.newLabel("Name").store(kstd::cAsciiString("Gang"));
    s.newLabel("CustomString").store(kstd::cAsciiString("Line"));
    s.newLabel("Serial").store(kstd::cAsciiString("7"));
    s.newLabel("Pixmap").storeBlock(nullptr, 0);
    s.newLabel("AutoConnect").store(false);
    s.newLabel("IsGang").store(true);
    kstd::tList<kstd::cAsciiString> members;
    for (const char* key : {"A-1-", "B-2-"})
        members.insert(members.end(), kstd::cAsciiString(key));
    cGangSetup("7", "Line", members).store(s);
    record.release();
    outer.release();
    loadSettings(s.ownData());
    ASSERT_EQ(rows(), tStrings{"Line (Gang)|---|||"});

    // A gang that is not connected can always be connected.
    select("0");
    EXPECT_EQ(enabled(), "Connect Remove");
    node("Connect").submit();
    process();
    ASSERT_EQ(unitMgr->progUnits().size(), 1u);
    EXPECT_EQ(text(cProgUnit::createInternKey(*unitMgr->progUnits().at(0)->device())),
              "Gang-7-Line");
    EXPECT_EQ(rows(), tStrings{"Line (Gang)|---||Yes|yes"});
    const cGangSetup& setup = item(0).gangSetup();
    EXPECT_EQ(text(setup.id()), "7");
    EXPECT_EQ(text(*setup.members().last()), "B-2-");
    EXPECT_EQ(enabled(), "Disconnect");
}

} // namespace

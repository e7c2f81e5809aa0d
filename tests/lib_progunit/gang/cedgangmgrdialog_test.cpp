// The gang setup dialog: the name proposal, the device tables, adding and removing devices,
// the buttons' enabled states and the name's 8-bit form. Node writes stand for the clicks.
#include "../unitmgr/dialogtesthelpers.h"
#include "lib_progunit/lcprogunitmgm/gang/cedgangdialognew.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/ctreeview.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using kovtest::dialogNode;
using kovtest::text;
using tActionView = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
using tTextView = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

const cTreeView& table(kmva::cDMDataModel& dialog, const char* name) {
    return tTreeViewNode(dialogNode(dialog, name)).value();
}

/// The rows of a table: the texts of their cells joined by "|", then " = " and the key of
/// cell 0.
std::vector<std::string> rows(kmva::cDMDataModel& dialog, const char* name) {
    const cTreeView& t = table(dialog, name);
    std::vector<std::string> out;
    for (unsigned int i = 0; i < t.root().childCount(); ++i) {
        const cTreeView::cRow& row = t.root().child(i);
        std::string line;
        for (unsigned int c = 0; c < row.itemCount(); ++c)
            line += (c ? "|" : "") + text(row.item(c).text());
        const auto* key = std::any_cast<kstd::cAsciiString>(&row.item(0).data());
        out.push_back(line + " = " + (key ? text(*key) : std::string("?")));
    }
    return out;
}

std::vector<std::string> headers(kmva::cDMDataModel& dialog, const char* name) {
    const cTreeView::cSingleRow& header = table(dialog, name).header();
    std::vector<std::string> out;
    for (unsigned int c = 0; c < header.itemCount(); ++c)
        out.push_back(text(header.item(c).text()));
    return out;
}

/// The index of the current row of a table, -1 for the root.
int currentIndex(kmva::cDMDataModel& dialog, const char* name) {
    const cTreeView& t = table(dialog, name);
    return &t.current() == &t.root() ? -1 : static_cast<int>(t.current().index());
}

/// Enabled states of vAdd, vRemove and vCreateAndClose, as "ARC" with "-" for disabled.
std::string buttons(kmva::cDMDataModel& dialog) {
    std::string out;
    for (const char* name : {"vAdd", "vRemove", "vCreateAndClose"})
        out += tActionView(dialogNode(dialog, name)).properties().isEnabled() ? name[1] : '-';
    return out;
}

void click(kmva::cDMDataModel& dialog, const char* button) { dialogNode(dialog, button).submit(); }

class cGangDialogTest : public kovtest::cUnitMgrDialogTest {
protected:
    kmva::cDMDataModel& list() { return unitMgr->progUnitNodes(); }

    std::vector<kcs::cComponentAddr> devices;
};

TEST_F(cGangDialogTest, ProposesTheFirstNameNoDeviceHasAsCustomString) {
    struct Case {
        std::vector<const char*> customs;
        const char* proposal;
    } const cases[] = {
        {{}, "Gang Programmer1"},
        {{"Gang Programmer1", "Gang Programmer2"}, "Gang Programmer3"},
        {{"Gang Programmer2"}, "Gang Programmer1"},
        {{"Gang Programmer1", "Gang Programmer3"}, "Gang Programmer2"},
    };
    unsigned int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposal);
        for (const kcs::cComponentAddr& address : devices)
            app.componentMgr().removeComponent(address);
        devices.clear();
        process();
        for (const char* custom : c.customs)
            devices.push_back(addDevice("Demo", std::to_string(++serial).c_str(), custom));
        cEDGangDialogNew dialog(list());
        EXPECT_EQ(text(tTextView(dialogNode(dialog.dialogModel(), "sName")).value()), c.proposal);
        EXPECT_EQ(text(dialog.gangName()), c.proposal);
    }
}

TEST_F(cGangDialogTest, ListsEveryDeviceInListOrderWithTheFirstCurrent) {
    (void)addDevice("Demo", "S1", "Line-A");
    (void)addDevice("Demo", "S2");
    cEDGangDialogNew dialog(list());
    kmva::cDMDataModel& model = dialog.dialogModel();
    EXPECT_EQ(headers(model, "availableDevices"), (std::vector<std::string>{"Device", "Serial"}));
    EXPECT_EQ(headers(model, "newGangDevices"),
              (std::vector<std::string>{"#", "Device", "Serial"}));
    EXPECT_EQ(rows(model, "availableDevices"),
              (std::vector<std::string>{"Demo (Line-A, S1)|S1 = Demo-S1-Line-A",
                                        "Demo (S2)|S2 = Demo-S2-"}));
    EXPECT_EQ(currentIndex(model, "availableDevices"), 0);
    EXPECT_TRUE(rows(model, "newGangDevices").empty());
    EXPECT_EQ(currentIndex(model, "newGangDevices"), -1);
    EXPECT_EQ(buttons(model), "A--");
}

TEST_F(cGangDialogTest, AddWalksDownTheListAndAddsEachDeviceOnce) {
    (void)addDevice("Demo", "S1");
    (void)addDevice("Demo", "S2");
    cEDGangDialogNew dialog(list());
    kmva::cDMDataModel& model = dialog.dialogModel();
    click(model, "vAdd");
    EXPECT_EQ(currentIndex(model, "availableDevices"), 1);
    EXPECT_EQ(buttons(model), "ARC");
    click(model, "vAdd");
    // The last device stays current; it is in the gang now, so Add is disabled.
    EXPECT_EQ(currentIndex(model, "availableDevices"), 1);
    EXPECT_EQ(buttons(model), "-RC");
    click(model, "vAdd");
    EXPECT_EQ(rows(model, "newGangDevices"),
              (std::vector<std::string>{"1|Demo (S1)|S1 = Demo-S1-", "2|Demo (S2)|S2 = Demo-S2-"}));
    EXPECT_EQ(currentIndex(model, "newGangDevices"), 1);
    kstd::tList<kstd::cAsciiString> members;
    dialog.gangMembers(members);
    std::vector<std::string> keys;
    for (const kstd::cAsciiString& key : members)
        keys.push_back(text(key));
    EXPECT_EQ(keys, (std::vector<std::string>{"Demo-S1-", "Demo-S2-"}));
}

TEST_F(cGangDialogTest, RemovedRowsKeepThePositionNumbersOfTheOthers) {
    (void)addDevice("Demo", "A");
    (void)addDevice("Demo", "B");
    (void)addDevice("Demo", "C");
    cEDGangDialogNew dialog(list());
    kmva::cDMDataModel& model = dialog.dialogModel();
    click(model, "vAdd"); // A
    click(model, "vAdd"); // B
    cTreeView& chosen = tTreeViewNode(dialogNode(model, "newGangDevices")).object();
    chosen.setCurrent(chosen.root().child(0));
    click(model, "vRemove"); // A
    click(model, "vAdd");    // C
    EXPECT_EQ(rows(model, "newGangDevices"),
              (std::vector<std::string>{"2|Demo (B)|B = Demo-B-", "2|Demo (C)|C = Demo-C-"}));
}

TEST_F(cGangDialogTest, ButtonsFollowTheRowsAndTheName) {
    (void)addDevice("Demo", "S1");
    cEDGangDialogNew dialog(list());
    kmva::cDMDataModel& model = dialog.dialogModel();
    EXPECT_EQ(buttons(model), "A--");
    click(model, "vAdd");
    EXPECT_EQ(buttons(model), "-RC");
    tTextView(dialogNode(model, "sName")) = kucs::cString("");
    EXPECT_EQ(buttons(model), "-R-");
    tTextView(dialogNode(model, "sName")) = kucs::cString("Line-A");
    click(model, "vRemove");
    EXPECT_EQ(currentIndex(model, "newGangDevices"), -1);
    EXPECT_EQ(buttons(model), "A--");
    // Remove with the root current removes nothing (not the row at the root's index 0).
    click(model, "vAdd");
    cTreeView& chosen = tTreeViewNode(dialogNode(model, "newGangDevices")).object();
    chosen.setCurrent(chosen.root());
    click(model, "vRemove");
    EXPECT_EQ(rows(model, "newGangDevices").size(), 1u);
    EXPECT_EQ(buttons(model), "--C");
}

TEST_F(cGangDialogTest, ADeviceThatLeftIsNotAdded) {
    const kcs::cComponentAddr gone = addDevice("Demo", "S1");
    cEDGangDialogNew dialog(list());
    kmva::cDMDataModel& model = dialog.dialogModel();
    app.componentMgr().removeComponent(gone);
    process();
    EXPECT_EQ(rows(model, "availableDevices").size(), 1u);
    click(model, "vAdd");
    EXPECT_TRUE(rows(model, "newGangDevices").empty());
    EXPECT_EQ(buttons(model), "---");
}

// A lost or disconnected device stays listed until the device manager removes it: the
// dialog neither offers it nor adds it once it went while the dialog is open.
TEST_F(cGangDialogTest, ALostOrDisconnectedDeviceIsNeitherOfferedNorAdded) {
    (void)addDevice("Demo", "S1", "Lab");
    (void)addDevice("Demo", "S2", "Bench");
    (void)addDevice("Demo", "S3", "Line");
    const std::function<void(unsigned int)> lose = [&](unsigned int i) {
        unitMgr->progUnits().at(i)->device()->markLost();
    };
    const std::function<void(unsigned int)> disconnect = [&](unsigned int i) {
        unitMgr->progUnits().at(i)->device()->markDisconnected();
    };
    lose(0);
    disconnect(1);
    {
        cEDGangDialogNew dialog(list());
        EXPECT_EQ(rows(dialog.dialogModel(), "availableDevices"),
                  std::vector<std::string>{"Demo (Line, S3)|S3 = Demo-S3-Line"});
    }
    // The one device offered (Line, then Spare) goes while the dialog is open.
    for (const auto& [go, offered] : {std::pair{lose, 2U}, std::pair{disconnect, 3U}}) {
        cEDGangDialogNew dialog(list());
        kmva::cDMDataModel& model = dialog.dialogModel();
        go(offered);
        click(model, "vAdd");
        EXPECT_TRUE(rows(model, "newGangDevices").empty());
        EXPECT_EQ(buttons(model), "---");
        (void)addDevice("Demo", "S4", "Spare");
    }
}

TEST_F(cGangDialogTest, NameOutsideAsciiBecomesQuestionMarks) {
    cEDGangDialogNew dialog(list());
    tTextView(dialogNode(dialog.dialogModel(), "sName")) = kucs::cString(u"Linie-\u00c4\u4e00");
    EXPECT_EQ(text(dialog.gangName()), "Linie-??");
}

TEST_F(cGangDialogTest, ExecIsTrueOnlyForCreateAndClose) {
    (void)addDevice("Demo", "S1");
    cEDGangDialogNew dialog(list());
    app.closing.formResult = 0;
    EXPECT_FALSE(dialog.exec());
    app.closing.duringDialog = [&](kmva::cDMDataModel& model) {
        click(model, "vAdd");
        click(model, "vCreateAndClose");
    };
    EXPECT_TRUE(dialog.exec());
    EXPECT_EQ(app.closing.forms, (std::vector<std::string>{"edManager/frmGangSetup.xui",
                                                           "edManager/frmGangSetup.xui"}));
}

TEST_F(cGangDialogTest, CancelledDialogFromTheTriggerNodeCreatesNoGang) {
    (void)addDevice("Demo", "S1");
    kmva::cDMDataModel* gangCtrl =
        unitMgr->ctrl().tryFindModel("GangCtrl", kcs::cComponentAddr(0, 0));
    ASSERT_NE(gangCtrl, nullptr);
    app.closing.duringDialog = [&](kmva::cDMDataModel& model) { click(model, "vAdd"); };
    openThrough(*gangCtrl, "NewGangInteractive");
    EXPECT_EQ(app.closing.forms, std::vector<std::string>{"edManager/frmGangSetup.xui"});
    process();
    EXPECT_EQ(unitMgr->progUnits().size(), 1u);
    EXPECT_TRUE(app.reported.empty());
}

} // namespace

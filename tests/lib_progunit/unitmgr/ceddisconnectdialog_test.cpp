// The disconnect dialog: its device table and gang filter, the Remove trigger's enabled state,
// and the removal of the selected device's component, after which the dialog closes itself.
// Forms run through a view manager that records the "Dialog" model and honours close requests.
#include "kov_core/pi/schedule.h"
#include "lib_progunit/lcprogunitmgm/ceddisconnectdialog.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/ctreeview.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "dialogtesthelpers.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using kovtest::cInWork;
using kovtest::dialogNode;
using kovtest::text;
using tBoolView = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
using tActionView = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;

/// The table's rows: display text and the key held as the cell's data.
std::vector<std::string> rows(kmva::cDMDataModel& dialog) {
    kmva::cAbstractNodeUI* node = dialog.tryFindNode("availableDevices", kcs::cComponentAddr(0, 0));
    EXPECT_NE(node, nullptr);
    const cTreeView& table = tTreeViewNode(*node).value();
    std::vector<std::string> out;
    for (unsigned int i = 0; i < table.root().childCount(); ++i) {
        const cTreeView::cItem& cell = table.root().child(i).item(0);
        const auto* key = std::any_cast<kstd::cAsciiString>(&cell.data());
        out.push_back(text(cell.text()) + " = " + (key ? text(*key) : std::string("?")));
    }
    return out;
}

bool removeEnabled(kmva::cDMDataModel& dialog) {
    return tActionView(dialogNode(dialog, "vRemove")).properties().isEnabled();
}

class cDisconnectDialogTest : public kovtest::cUnitMgrDialogTest {
protected:
    /// Opens the dialog through the device manager's trigger node.
    void openThroughManager() { openThrough(unitMgr->ctrl(), "vDisconnectProgUnitInteractive"); }
};

TEST_F(cDisconnectDialogTest, RemoveTakesTheDeviceOutAndTheDialogClosesItself) {
    const kcs::cComponentAddr demo = addDevice("Demo", "S1");
    // Its documents hear that the user disconnected it: it was not lost.
    const kstd::tSharedObject<cProgUnit> unit = unitMgr->progUnits().at(0)->node().value();
    std::vector<std::string> listed;
    bool enabled = false;
    app.closing.duringDialog = [&](kmva::cDMDataModel& dialog) {
        listed = rows(dialog);
        enabled = removeEnabled(dialog);
        dialogNode(dialog, "vRemove").submit();
        process();
        // The device leaves only once the modal loop has ended.
        EXPECT_EQ(unitMgr->progUnits().size(), 1u);
    };
    openThroughManager();
    EXPECT_EQ(app.closing.forms, std::vector<std::string>{"edManager/frmDisconnectED.xui"});
    EXPECT_EQ(listed, std::vector<std::string>{"Demo (S1) = Demo-S1-"});
    EXPECT_TRUE(enabled);
    EXPECT_EQ(app.closing.closedWith, std::optional<unsigned int>(0));
    process();
    EXPECT_EQ(app.componentMgr().hasComponent(demo), nullptr);
    EXPECT_EQ(unitMgr->progUnits().size(), 0u);
    EXPECT_TRUE(unit->isDisconnected());
    EXPECT_FALSE(unit->isLost());
    EXPECT_TRUE(app.reported.empty());
}

TEST_F(cDisconnectDialogTest, ExecuteIsFalseAfterARemovalAndTrueForResultOne) {
    const kcs::cComponentAddr demo = addDevice("Demo", "S1");
    {
        cEDDisconnectDialog dialog(unitMgr->progUnitNodes());
        app.closing.formResult = 1;
        EXPECT_TRUE(dialog.execute());
        EXPECT_NE(app.componentMgr().hasComponent(demo), nullptr);
    }
    cEDDisconnectDialog dialog(unitMgr->progUnitNodes());
    app.closing.duringDialog = [&](kmva::cDMDataModel& model) {
        dialogNode(model, "vRemove").submit();
        process();
    };
    EXPECT_FALSE(dialog.execute());
    process();
    EXPECT_EQ(app.componentMgr().hasComponent(demo), nullptr);
}

TEST_F(cDisconnectDialogTest, ListsDisplayTextsAndKeysInListOrder) {
    (void)addDevice("Demo", "S1", "Line-A");
    (void)addDevice("Demo", "S2");
    cEDDisconnectDialog dialog(unitMgr->progUnitNodes());
    EXPECT_EQ(
        rows(dialog.dialogModel()),
        (std::vector<std::string>{"Demo (Line-A, S1) = Demo-S1-Line-A", "Demo (S2) = Demo-S2-"}));
    const cTreeView& table =
        tTreeViewNode(dialogNode(dialog.dialogModel(), "availableDevices")).value();
    ASSERT_EQ(table.header().itemCount(), 1u);
    EXPECT_EQ(text(table.header().item(0).text()), "Device");
    EXPECT_EQ(&table.current(), &table.root().child(0));
    EXPECT_TRUE(removeEnabled(dialog.dialogModel()));
}

TEST_F(cDisconnectDialogTest, NoDeviceLeavesAnEmptyTableAndRemoveDisabled) {
    cEDDisconnectDialog dialog(unitMgr->progUnitNodes());
    const cTreeView& table =
        tTreeViewNode(dialogNode(dialog.dialogModel(), "availableDevices")).value();
    EXPECT_EQ(table.root().childCount(), 0u);
    EXPECT_EQ(&table.current(), &table.root());
    EXPECT_FALSE(removeEnabled(dialog.dialogModel()));
    // A click anyway removes nothing and still closes.
    app.closing.duringDialog = [&](kmva::cDMDataModel& model) {
        dialogNode(model, "vRemove").submit();
        process();
    };
    EXPECT_FALSE(dialog.execute());
    EXPECT_EQ(app.closing.closedWith, std::optional<unsigned int>(0));
}

TEST_F(cDisconnectDialogTest, GangFilterListsOnlyGangDevicesAndEachFillSelectsItsFirst) {
    folder.addScript("Gang", "pause();");
    (void)addDevice("Demo", "S1");
    cEDDisconnectDialog dialog(unitMgr->progUnitNodes());
    kmva::cDMDataModel& model = dialog.dialogModel();
    tBoolView(dialogNode(model, "boShowOnlyGangDevices")) = true;
    EXPECT_TRUE(rows(model).empty());
    EXPECT_FALSE(removeEnabled(model));

    (void)addDevice("Gang", "7", "Line-A");
    tBoolView(dialogNode(model, "boShowOnlyGangDevices")) = false;
    EXPECT_EQ(rows(model).size(), 2u);
    tBoolView(dialogNode(model, "boShowOnlyGangDevices")) = true;
    EXPECT_EQ(rows(model), std::vector<std::string>{"Gang (Line-A, 7) = Gang-7-Line-A"});
    const cTreeView& table = tTreeViewNode(dialogNode(model, "availableDevices")).value();
    EXPECT_EQ(&table.current(), &table.root().child(0));
    EXPECT_TRUE(removeEnabled(model));
}

TEST_F(cDisconnectDialogTest, ADeviceThatLeftKeepsItsRowAndRemoveRemovesNothing) {
    const kcs::cComponentAddr gone = addDevice("Demo", "S1");
    const kcs::cComponentAddr other = addDevice("Demo", "S2");
    cEDDisconnectDialog dialog(unitMgr->progUnitNodes());
    std::vector<std::string> listed;
    app.closing.duringDialog = [&](kmva::cDMDataModel& model) {
        // The component goes while the dialog is open; its device stays listed meanwhile.
        app.componentMgr().removeComponent(gone);
        process();
        ASSERT_EQ(app.componentMgr().hasComponent(gone), nullptr);
        listed = rows(model);
        dialogNode(model, "vRemove").submit();
        process();
    };
    bool executed = true;
    // Opened from a work, as a click would: the departed device's item stays meanwhile.
    cInWork([&] { executed = dialog.execute(); }).run();
    EXPECT_FALSE(executed);
    EXPECT_EQ(listed.size(), 2u);
    EXPECT_EQ(app.closing.closedWith, std::optional<unsigned int>(0));
    process();
    EXPECT_NE(app.componentMgr().hasComponent(other), nullptr);
    EXPECT_EQ(unitMgr->progUnits().size(), 1u);
}

} // namespace

// The disconnect dialog: its device table and gang filter, the Remove trigger's enabled state,
// and the removal of the selected device's component, after which the dialog closes itself.
// Forms run through a view manager that records the "Dialog" model and honours close requests.
#include "kov_core/pi/schedule.h"
#include "lib_progunit/lcprogunitmgm/ceddisconnectdialog.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/ctreeview.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "unitmgrtesthelpers.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using kovtest::text;
using tBoolView = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
using tActionView = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;

/// Records the code of a close request of the running form.
class cCloseRecorder : public krmi::cConnectable {
public:
    piVoid slt(unsigned int code) {
        closeCode = code;
        return {};
    }
    std::optional<unsigned int> closeCode;
};

/// Runs a form as a modal loop would: the running form is a quiet form whose close requests
/// end the run with their code; without one the run ends with formResult. duringForm sees
/// the model bound to "Dialog".
class cClosingViewMgr : public kovtest::cRecordingFormViewMgr {
public:
    using kovtest::cRecordingFormViewMgr::cRecordingFormViewMgr;
    using kovtest::cRecordingFormViewMgr::executeForm;

    unsigned int executeForm(const kucs::cString& file, kucs::cLILocale&,
                             kmva::cDVDataViewArgList& args, kmva::cDVFormBase** running,
                             const kio::cSearchPaths*, tSigShown*) override {
        forms.push_back(text(file));
        const kmva::cDVDataViewArgList::cArgument* arg = args.tryFindParameter("Dialog");
        dialog = arg ? arg->hasDM() : nullptr;
        kovtest::cQuietForm form;
        cCloseRecorder closes;
        form.sigCloseRequested.connect(
            krmi::cDirectLocalSlotCall1<cCloseRecorder, piVoid, unsigned int>(closes,
                                                                              &cCloseRecorder::slt),
            1);
        *running = &form;
        if (duringDialog)
            duringDialog(*dialog);
        *running = nullptr;
        dialog = nullptr;
        closedWith = closes.closeCode;
        return closes.closeCode ? *closes.closeCode : formResult;
    }

    std::function<void(kmva::cDMDataModel&)> duringDialog;
    kmva::cDMDataModel* dialog = nullptr;
    std::optional<unsigned int> closedWith;
};

/// The test application with the closing view manager.
class cDisconnectTestApp : public kovtest::cUnitMgrTestApp {
public:
    cDisconnectTestApp() : closing(componentMgr()) {}
    // The components' models use the closing manager: they go first.
    ~cDisconnectTestApp() override { componentMgr().removeAllComponentsNow(); }
    cDisconnectTestApp(const cDisconnectTestApp&) = delete;
    cDisconnectTestApp& operator=(const cDisconnectTestApp&) = delete;

    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return closing; }

    cClosingViewMgr closing;
};

/// Runs an action as a work of the main queue, so that a modal loop inside it is nested.
class cInWork : public krmi::cConnectable {
public:
    explicit cInWork(std::function<void()> action) : mAction(std::move(action)) {}
    void run() {
        mWork = kpi::schedule(krmi::cDirectLocalSlotCall0<cInWork, piVoid>(*this, &cInWork::slt), 0,
                              "test action");
        kovtest::cManualMainQueue::process();
    }

private:
    piVoid slt() {
        mAction();
        return {};
    }
    std::function<void()> mAction;
    kstd::tSharedObject<kpi::cWork> mWork;
};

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

kmva::cAbstractNodeUI& dialogNode(kmva::cDMDataModel& dialog, const char* name) {
    kmva::cAbstractNodeUI* node = dialog.tryFindNode(name, kcs::cComponentAddr(0, 0));
    EXPECT_NE(node, nullptr) << name;
    return *node;
}

bool removeEnabled(kmva::cDMDataModel& dialog) {
    return tActionView(dialogNode(dialog, "vRemove")).properties().isEnabled();
}

/// The device manager with the devices added by the test, announced and accepted.
class cDisconnectDialogTest : public ::testing::Test {
protected:
    cDisconnectDialogTest() {
        ksa::cReferenceFrame frame;
        kstd::tAutoPtr<kcs::cAbstractComponent> component(
            new kedm::cComponent(app.componentMgr(), frame));
        unitMgr = &static_cast<kedm::cComponent&>(
            app.componentMgr().addComponent(component, kcs::cComponentAddr(1, 1)));
        process();
    }

    static void process(unsigned int passes = 20) {
        for (unsigned int i = 0; i < passes; ++i)
            kovtest::cManualMainQueue::process();
    }
    /// A device of type with serial and custom string, accepted at once.
    kcs::cComponentAddr addDevice(const char* type, const char* serial, const char* custom = "") {
        auto* device = new kovtest::cTestDeviceComponent(app.componentMgr(), type, serial);
        device->device.custom = custom;
        const kcs::cComponentAddr address =
            app.componentMgr()
                .addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(device),
                              kcs::cComponentAddr(1, 1))
                .address();
        process();
        return address;
    }
    /// Opens the dialog through the device manager's trigger node.
    void openThroughManager() {
        kmva::cAbstractNodeUI* node = unitMgr->ctrl().tryFindNode("vDisconnectProgUnitInteractive",
                                                                  kcs::cComponentAddr(0, 0));
        ASSERT_NE(node, nullptr);
        cInWork([&] { node->submit(); }).run();
    }

    kovtest::cScriptFolder folder;
    kovtest::cManualMainQueue queue;
    cDisconnectTestApp app;
    kedm::cComponent* unitMgr = nullptr;
};

TEST_F(cDisconnectDialogTest, RemoveTakesTheDeviceOutAndTheDialogClosesItself) {
    const kcs::cComponentAddr demo = addDevice("Demo", "S1");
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

// cEDSearchDialog: the device search dialog. It runs the scan methods (network, manual
// connection, plug-ins), shows what they find in a tree and connects or identifies the
// selected device through its script.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tptrvector.h"
#include "kov_core/std/tsharedobject.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/ctreeview.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <cstdint>

class cAbstractEDItem;
class cAbstractEDScan;
namespace kedm {
class cComponent;
}
namespace kmva {
class cDVAbstractDataViewMgr;
}

/// Borrows the device manager component (module manager, connection manager) and the
/// data-view manager. Owns the model "Search" (a sub-model of the parent model) with the
/// nodes boSearchNetwork, boSearchPlugins, Start, Connect, Identify, Close, ProgUnitTree,
/// iProgress and sMessage (how the last Connect or Identify ended), the scans in the order network, manual connection, plug-ins (each with its
/// top-level row of the tree), the form while one is shown and the work "check scanner
/// finished", started while a search runs. Main work queue only.
class cEDSearchDialog : public krmi::cConnectable {
public:
    /// Builds the model, the tree with its header and three top-level rows, and the scans;
    /// connects the buttons and the tree; sets the buttons' enabled states.
    cEDSearchDialog(kedm::cComponent& component, kmva::cDVAbstractDataViewMgr& viewMgr,
                    kmva::cDMDataModel& parentModel);
    cEDSearchDialog(const cEDSearchDialog&) = delete;
    cEDSearchDialog& operator=(const cEDSearchDialog&) = delete;
    /// Traces itself, takes its works off the queue; the scans delete their items.
    ~cEDSearchDialog() override;

    /// Releases the form held so far; unless the GUI is suppressed, deploys
    /// "edManager/frmScan.xui" anew and shows it; then starts a search through Start. Errors
    /// of the deployment pass on (no search starts).
    void show();

    /// The item of the tree's current row: the first non-null itemForRow of the scans in
    /// list order; null when no scan claims the row.
    [[nodiscard]] cAbstractEDItem* selectedItem() const;
    /// Start: enabled while no search runs. Connect: a selected item with a connect script.
    /// Identify: a selected item with an identify script while no search runs.
    void updateButtons();

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] tTreeViewNode& tree() noexcept { return mTree; }
    [[nodiscard]] const kstd::tPtrVector<cAbstractEDScan>& scans() const noexcept {
        return mScans;
    }
    /// The form shown, or an empty handle.
    [[nodiscard]] const kstd::tSharedObject<kmva::cDVFormBase>& form() const noexcept {
        return mForm;
    }
    [[nodiscard]] cTreeView::cRow& manualRow() const noexcept { return *mpManualRow; }
    [[nodiscard]] cTreeView::cRow& networkRow() const noexcept { return *mpNetworkRow; }
    [[nodiscard]] cTreeView::cRow& pluginRow() const noexcept { return *mpPluginRow; }

private:
    using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
    using tActionNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tProgressNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

    /// Resets every scan and starts the enabled ones; progress 101; polls every 100 ms.
    piVoid sltStart();
    /// Runs the selected item's connect script (found address, device serial, interactive).
    /// Failures of the connection manager pass on to whoever submitted Connect.
    piVoid sltConnect();
    /// The same with the identify script.
    piVoid sltIdentify();
    /// Releases the form, if any.
    piVoid sltClose();
    piVoid sltTreeChanged();
    /// Once every scan is finished: stops the polling, adds the note of each scan that found
    /// nothing as a row under its top row, progress 100, updates the buttons.
    piVoid sltCheckScannersFinished();
    /// Releases the form in a work of its own, never inside the form's own signal.
    piVoid sltFormClosed(unsigned int code);
    piVoid sltReleaseForm();
    /// Takes a pending release of the form off the queue.
    void cancelRelease();
    /// The message keys of an action on a device: while it runs, when it passed and when it
    /// failed ("%device%", then the script's last text as "%text%").
    struct cScriptTexts {
        const char* mpRunning = "";
        const char* mpPassed = "";
        const char* mpFailed = "";
    };
    /// Runs script of the selected item when there is one; texts say the action in the
    /// message.
    void runScript(const kucs::cString& script, const cAbstractEDItem& item,
                   const cScriptTexts& texts);
    /// The end of the script started last: its outcome and last text go into sMessage.
    piVoid sltScriptEnded(std::uint32_t id, bool ok, const kucs::cString& text);

    kedm::cComponent* mpComponent;
    kmva::cDVAbstractDataViewMgr* mpViewMgr;
    kmva::cDMDataModel mModel;
    tBoolNode mSearchNetwork{"boSearchNetwork", true};
    tBoolNode mSearchPlugins{"boSearchPlugins", true};
    tActionNode mStart{"Start"};
    tActionNode mConnect{"Connect"};
    tActionNode mIdentify{"Identify"};
    tActionNode mClose{"Close"};
    tTreeViewNode mTree{"ProgUnitTree"};
    tProgressNode mProgress{"iProgress", 0};
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> mMessage{"sMessage"};
    /// The id of the script Connect or Identify started last (0: none), its texts and device.
    std::uint32_t miRunning = 0;
    cScriptTexts mRunningTexts;
    kucs::cString mRunningDevice;
    cTreeView::cRow* mpManualRow = nullptr;
    cTreeView::cRow* mpNetworkRow = nullptr;
    cTreeView::cRow* mpPluginRow = nullptr;
    kstd::tSharedObject<kmva::cDVFormBase> mForm;
    kstd::tPtrVector<cAbstractEDScan> mScans;
    kpi::cWork mCheckWork;
    kstd::tSharedObject<kpi::cWork> mReleaseWork;
};

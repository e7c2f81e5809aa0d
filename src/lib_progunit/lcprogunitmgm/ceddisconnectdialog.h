// cEDDisconnectDialog: the modal dialog in which the user removes a connected programmer
// device; its Remove trigger removes the device's plug-in component.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tsharedobject.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/ctreeview.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvform.h"

#include <unordered_set>

class cProgUnit;
namespace kcs {
class cAbstractComponent;
}

/// Borrows the device list (a model of device nodes, as "ProgUnitList"); owns the stand-alone
/// model "dialog" with the nodes "availableDevices" (one row per listed device: the display
/// text, the device key as data), "vRemove" and "boShowOnlyGangDevices", and the form
/// "edManager/frmDisconnectED.xui" bound to it as "Dialog". Made for one opening and
/// destroyed after it. Main work queue only.
class cEDDisconnectDialog : public krmi::cConnectable {
public:
    /// Remove takes out the component at this address text (emitted before it is marked).
    krmi::localSignal1<piVoid, const kstd::cAsciiString&> sigRemoving;

    /// Loads the form, builds the nodes, fills the table and sets Remove's enabled state.
    /// Errors of the form loading pass on.
    explicit cEDDisconnectDialog(kmva::cDMDataModel& deviceList);
    cEDDisconnectDialog(const cEDDisconnectDialog&) = delete;
    cEDDisconnectDialog& operator=(const cEDDisconnectDialog&) = delete;
    /// Takes a pending "Delayed close." off the queue, then the nodes, form and model go.
    ~cEDDisconnectDialog() override;

    /// Runs the form modally; true when it ended with result code 1.
    bool execute();

    /// The device with the key in the device list, or null.
    [[nodiscard]] cProgUnit* findDevice(const kstd::cAsciiString& key) const;

    [[nodiscard]] kmva::cDMDataModel& dialogModel() noexcept { return mDialogModel; }

private:
    using tActionNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

    piVoid sltRemove();
    piVoid sltGangFilterChanged();
    piVoid sltDeviceModelRemoved(const kmva::cDMDataModel& model);
    piVoid sltUpdateRemoveEnabled();
    piVoid sltDelayedClose();
    piVoid sltComponentRemoved(kcs::cAbstractComponent& component);
    /// Refills the table from the device list; its first row becomes current.
    void updateDeviceList();
    /// The key held by the current row's first cell; empty for a row without cells.
    [[nodiscard]] kstd::cAsciiString currentKey() const;
    /// Whether device's component is still listed by the module manager and has not been
    /// taken out while the dialog is open (a departed device keeps its node for a while).
    [[nodiscard]] bool hasLiveComponent(const cProgUnit& device) const;

    kmva::cDMDataModel* mpDeviceList;
    kmva::cDMDataModel mDialogModel{"dialog"};
    kmva::cDVForm mForm;
    tTreeViewNode mAvailableDevices{"availableDevices"};
    tActionNode mRemove{"vRemove"};
    tBoolNode mShowOnlyGangDevices{"boShowOnlyGangDevices", false};
    // Components taken out while the dialog is open: compared by address only, never used.
    std::unordered_set<const kcs::cAbstractComponent*> mDeparted;
    kstd::tSharedObject<kpi::cWork> mDelayedClose;
};

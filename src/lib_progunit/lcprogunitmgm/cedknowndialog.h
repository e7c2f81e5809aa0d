// cEDKnownDialog: the pane of the known devices: its control model "KnownCtrl", the form
// "edManager/frmKnownDevices.xui" and the handlers that connect, disconnect, forget, mark for
// automatic connection and select the known device of the selected row.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "lib_progunit/lcprogunitmgm/cedknownmanager.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvform.h"

#include <cstdint>

class cEDConnectionMgr;
class cEDGangMgr;

/// Owns the model "KnownCtrl" (a sub-model of the given "Ctrl") with the nodes "CurrentPath",
/// "CurrentColumn", "SelectedColumn", "Connect", "Disconnect", "Remove" and "RemoveHint",
/// and the form. Borrows the known manager, the connection manager and the gang manager, which
/// must outlive it. Keeps no selection: every handler reads "CurrentPath".
/// Main work queue only.
class cEDKnownDialog : public krmi::cConnectable {
public:
    /// Asks for the listed device with the key to become current; the flag is always true.
    krmi::localSignal2<piVoid, const kstd::cAsciiString&, bool> sigSelectDevice;
    /// Disconnect runs the disconnect script for the component at this address text.
    krmi::localSignal1<piVoid, const kstd::cAsciiString&> sigDisconnecting;

    /// Builds the nodes, loads the form and sets the buttons' enabled state. Errors of the
    /// form loading pass on.
    cEDKnownDialog(kmva::cDMDataModel& ctrl, cEDKnownManager& known, cEDConnectionMgr& connections,
                   cEDGangMgr& gangs);
    cEDKnownDialog(const cEDKnownDialog&) = delete;
    cEDKnownDialog& operator=(const cEDKnownDialog&) = delete;
    ~cEDKnownDialog() override;

    /// Deploys the form at place. Errors of the view manager pass on.
    void deploy(const kstd::cAsciiString& place);
    /// Enables Connect, Disconnect and Remove for the selected known device, and sets
    /// "RemoveHint" to why Remove is off for it (empty when it is on or nothing is selected).
    piVoid sltUpdateEnableDisable();

    [[nodiscard]] kmva::cDMDataModel& ctrlModel() noexcept { return mKnownCtrl; }

private:
    using tActionNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tColumnNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

    /// The known item that "CurrentPath" names; null when it names none or is no path.
    [[nodiscard]] cEDKnownManager::cKnownItem* selectedItem() const;
    piVoid sltSelectionChanged();
    piVoid sltItemSelected();
    piVoid sltConnect();
    piVoid sltDisconnect();
    piVoid sltRemove();

    kmva::cDMDataModel mKnownCtrl;
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> mCurrentPath{"CurrentPath"};
    tColumnNode mCurrentColumn{"CurrentColumn", 0};
    tColumnNode mSelectedColumn{"SelectedColumn", 0};
    tActionNode mConnect{"Connect"};
    tActionNode mDisconnect{"Disconnect"};
    tActionNode mRemove{"Remove"};
    kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> mRemoveHint{"RemoveHint"};
    cEDKnownManager& mKnown;
    cEDConnectionMgr& mConnections;
    cEDGangMgr& mGangs;
    kmva::cDVForm mForm;
};

// cEDGangDialogNew: the modal gang setup dialog, in which the user picks connected programmer
// devices for a new gang and names it.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tlist.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/ctreeview.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvform.h"

class cProgUnit;

/// Borrows the device list (a model of device nodes, as "ProgUnitList"); owns the stand-alone
/// model "dialog" with the tables "availableDevices" (one row per listed device) and
/// "newGangDevices" (the chosen devices, no device twice), the buttons "vAdd", "vRemove" and
/// "vCreateAndClose" and the name "sName", and the form "edManager/frmGangSetup.xui" bound to
/// it as "Dialog". Cell 0 of every table row holds the device key. Made for one opening.
/// Main work queue only.
class cEDGangDialogNew : public krmi::cConnectable {
public:
    /// Loads the form, builds the nodes, lists the devices, proposes the first free name
    /// "Gang Programmer<n>" and sets the buttons' enabled states. Errors of the form loading
    /// pass on.
    explicit cEDGangDialogNew(kmva::cDMDataModel& deviceList);
    cEDGangDialogNew(const cEDGangDialogNew&) = delete;
    cEDGangDialogNew& operator=(const cEDGangDialogNew&) = delete;
    ~cEDGangDialogNew() override;

    /// Runs the form modally; true when it ended with result code 1 (create and close).
    bool exec();
    /// The name as 8-bit text, "?" for every character outside ASCII.
    [[nodiscard]] kstd::cAsciiString gangName() const;
    /// Appends the keys of the chosen devices in row order.
    void gangMembers(kstd::tList<kstd::cAsciiString>& members) const;

    [[nodiscard]] kmva::cDMDataModel& dialogModel() noexcept { return mDialogModel; }

private:
    using tActionNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tTextNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

    piVoid sltAdd();
    piVoid sltRemove();
    piVoid sltCreateAndClose();
    piVoid sltUpdateEnabled();
    /// The device with the key in the device list, or null.
    [[nodiscard]] cProgUnit* tryFindDevice(const kstd::cAsciiString& key) const;
    /// Whether a row of "newGangDevices" holds the device's key.
    [[nodiscard]] bool isInNewGang(const cProgUnit& device) const;
    /// Whether a row of "newGangDevices" holds the key. Cost O(rows).
    [[nodiscard]] bool isKeyInNewGang(const kstd::cAsciiString& key) const;

    kmva::cDMDataModel* mpDeviceList;
    kmva::cDMDataModel mDialogModel{"dialog"};
    kmva::cDVForm mForm;
    tTreeViewNode mAvailableDevices{"availableDevices"};
    tTreeViewNode mNewGangDevices{"newGangDevices"};
    tActionNode mAdd{"vAdd"};
    tActionNode mRemove{"vRemove"};
    tTextNode mName{"sName"};
    tActionNode mCreateAndClose{"vCreateAndClose"};
};

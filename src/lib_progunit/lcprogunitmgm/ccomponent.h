// kedm::cComponent: the device manager component "ProgUnitManagement". It accepts every
// component that provides the device side of the programmer-device interface, runs the
// device script of its type, keeps the device list and the current device, and owns the
// connection manager that runs the connect scripts.
#pragma once

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tptrvector.h"
#include "kov_core/ucs/cstring.h"
#include "lib_progunit/ifprogunit/progunittypes.h"
#include "lib_progunit/lcprogunitmgm/cedconnectionmgr.h"
#include "lib_progunit/lcprogunitmgm/cedknowndialog.h"
#include "lib_progunit/lcprogunitmgm/cedknownmanager.h"
#include "lib_progunit/lcprogunitmgm/gang/cedgangmgr.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

class cEDSearchDialog;
namespace kstd {
class cAbstractException;
}
namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
class cReferenceFrame;
} // namespace ksa

namespace kedm {

/// Owns the model "EDMgr" with its sub-models "Ctrl", "ProgUnits" and "ProgUnitList", the
/// control nodes of "Ctrl", the device list (one item per accepted device, in acceptance
/// order), the connection manager and the removal work. Devices of departed components are
/// deleted only by the removal work at nesting level 1 of the main work queue, never inside
/// a signal of the module manager. Main work queue only.
class cComponent : public kcs::cAbstractComponent, public cEDConnectScriptSignals {
public:
    class cProgUnitItem;

    /// "connectScriptSuccess": (connect-script id).
    krmi::signal1<piVoid, std::uint64_t> sigConnectScriptSuccess;
    /// "connectScriptProgress": (connect-script id, progress, text).
    krmi::signal3<piVoid, std::uint64_t, std::uint64_t, const kucs::cString&>
        sigConnectScriptProgress;
    /// "connectScriptError": (connect-script id, message).
    krmi::signal2<piVoid, std::uint64_t, const kucs::cString&> sigConnectScriptError;

    /// Builds the models and nodes, connects to the module manager, creates the connection
    /// manager and publishes the slots and signals. The frame is not read. An application
    /// without data-view management fails with kstd::cBugException "The end-device
    /// management component expectes a model view environment!".
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    /// Deletes the known-devices form, the search dialog, the connection manager, the known
    /// devices, then the gang manager, then the remaining devices in list order.
    ~cComponent() override;

    /// The five labels of the manager, then the connection manager's and the known
    /// devices' settings.
    void storeSettings(ksa::cAbstractSerializer& s) const override;
    /// Reads the labels that are there (a missing one keeps its value), selects the current
    /// device anew, then the connection manager and the known devices read their settings.
    void loadSettings(ksa::cAbstractDeserializer& d) override;
    /// On the first call only: plans "Delayed auto connect" 1000 ms ahead when a known
    /// device is marked for automatic connection, else "AutoConnect Finished."; plans
    /// "Delayed ProgUnit search." 3000 ms ahead; deploys the known-devices form as
    /// "KnownDevices" unless the GUI is suppressed.
    void applySettings() override;
    /// Binds the global form argument "ProgUnitMgr" to the model "EDMgr" and hands the
    /// component's address to the gang manager.
    void notifyComponentRegistered() override;

    /// Public slot: runs the connect script named script with address and serial (8-bit,
    /// "?" for what does not fit), not interactively; returns its id. The connection
    /// manager's failures pass unchanged.
    std::uint64_t executeConnectScript(const kucs::cString& script, const kucs::cString& address,
                                       const kucs::cString& serial);
    /// The component at address goes because it was asked to (a disconnect, the end of its
    /// device script): its device is not taken as lost when it leaves.
    void noteAskedToGo(const kcs::cComponentAddr& address);
    /// Public slot: the address text ("queue:module") of the component providing the device
    /// whose device model is named modelName (the last match wins). Fails with
    /// "No end device of name "<name>" found!" caused by "Invalid component for end
    /// device!" or "Device not exists!".
    kucs::cString getEDAddress(const kucs::cString& modelName);

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] kmva::cDMDataModel& ctrl() noexcept { return mCtrl; }
    [[nodiscard]] kmva::cDMDataModel& progUnitNodes() noexcept { return mProgUnitNodes; }
    /// The device list in acceptance order.
    [[nodiscard]] const kstd::tPtrVector<cProgUnitItem>& progUnits() const noexcept {
        return mProgUnits;
    }
    [[nodiscard]] const kstd::cAsciiString& defaultProgUnit() const noexcept {
        return mDefaultProgUnit;
    }
    [[nodiscard]] bool demoLoaded() const noexcept { return mDemoLoaded; }
    [[nodiscard]] cEDConnectionMgr& connectionMgr() noexcept { return *mpConnectionMgr; }
    /// The search dialog, made by the first "Scan"; null before.
    [[nodiscard]] cEDSearchDialog* searchDialog() const noexcept { return mpSearchDialog.get(); }
    /// The item at the index in "ProgUnitListIndex", or null when it is out of the list.
    [[nodiscard]] cProgUnitItem* currentItem() const;
    [[nodiscard]] cEDKnownManager& knownMgr() noexcept { return *mpKnownMgr; }
    [[nodiscard]] cEDKnownDialog& knownDialog() noexcept { return *mpKnownDialog; }

    // cEDConnectScriptSignals: emit the public connect-script signals.
    void emitConnectScriptSuccess(std::uint64_t id) override;
    void emitConnectScriptProgress(std::uint64_t id, std::uint64_t progress,
                                   const kucs::cString& text) override;
    void emitConnectScriptError(std::uint64_t id, const kucs::cString& message) override;
    /// Sets the device model's "cfgAutoConnectScriptName" and "cfgAutoConnectAddress" of the
    /// device whose component is at componentAddress, then refreshes the known devices; a
    /// component whose device is not listed yet gets them when it is.
    void setDeviceAutoConnect(const kstd::cAsciiString& componentAddress,
                              const kucs::cString& script, const kucs::cString& address) override;

private:
    using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
    using tActionNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tIndexNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
    using tListNode = kmva::tGenericNode<cByteArray, kmva::cIndexModelProperties>;

    // Control-node handlers and works (this file pair's .cpp).
    /// "Scan": makes the search dialog on first use and shows it.
    piVoid sltScan();
    piVoid sltShowProgUnits();
    piVoid sltConnectManually();
    piVoid sltIncludeNamesChanged();
    piVoid sltAutoConnectFinished();
    piVoid sltDelayedAutoConnect();
    /// Whether a component that provides the device side is listed but not announced yet.
    [[nodiscard]] bool deviceComing() const;
    /// The start-up work: with "boShowSearchDialogOnStart" the search dialog only; else, when
    /// only the demo device was loaded and the form is not switched off, the no-devices form.
    piVoid sltDelayedSearch();
    piVoid sltDisconnectInteractive();
    /// The known-devices dialog or the disconnect dialog lets the component go.
    piVoid sltDisconnecting(const kstd::cAsciiString& componentAddress);

    // Acceptance, departure and device scripts (ccomponentdevices.cpp).
    piVoid sltComponentRegistered(kcs::cAbstractComponent& component);
    piVoid sltComponentRemoved(kcs::cAbstractComponent& component);
    piVoid sltRemoveDeparted();
    piVoid sltProgUnitPropertiesChanged(const kstd::cAsciiString& name);
    piVoid sltDeviceScriptError(const kstd::cAbstractException* e);
    piVoid sltDeviceScriptFinished();
    piVoid sltDeviceScriptPaused();
    piVoid sltManageDeviceScripts();
    void accept(kcs::cAbstractComponent& component, kcs::cAbstractInterface& deviceSide);
    /// The listed device of key that is still connected, or null.
    [[nodiscard]] const cProgUnit* connectedDevice(const kstd::cAsciiString& key) const;
    /// Sends component, a second connection to the listed device, away unlisted; the end of
    /// the connect script that connected it (or else the log) says that the device is
    /// already connected.
    void refuseSecondConnection(kcs::cAbstractComponent& component, const cProgUnit& listed);
    /// Marks the device of item lost: the known devices and the log say so, then the
    /// device's sigEDLost tells its documents. A device lost before: nothing.
    void loseDevice(cProgUnitItem& item);

    // Device list and current device (ccomponentlist.cpp).
    piVoid sltEDCurrentDeviceChanged();
    piVoid sltSelectByKey(const kstd::cAsciiString& key, bool);
    void updateProgUnitList();
    void selectCurrentProgUnit(bool byIndex);

    kmva::cDMDataModel mModel;
    kmva::cDMDataModel mCtrl;
    kmva::cDMDataModel mProgUnitModels;
    kmva::cDMDataModel mProgUnitNodes;
    tBoolNode mHideNoEDsDialog{"boHideNoEDsDialog", false};
    tActionNode mScan{"Scan"};
    tActionNode mShowProgUnits{"ShowProgUnits"};
    tActionNode mConnectEDManually{"ConnectEDManually"};
    tIndexNode mEDSearchTabIndex{"EDSearchTabIndex", 0};
    tListNode mProgUnitList{"ProgUnitList"};
    tIndexNode mProgUnitListIndex{"ProgUnitListIndex", 0};
    tBoolNode mIncludeIDNames{"boIncludeIDNames"};
    tBoolNode mIncludeCustomNames{"boIncludeCustomNames"};
    tBoolNode mShowSearchDialogOnStart{"boShowSearchDialogOnStart", false};
    tActionNode mDisconnectProgUnitInteractive{"vDisconnectProgUnitInteractive"};
    kstd::tPtrVector<cProgUnitItem> mProgUnits;
    kstd::cAsciiString mDefaultProgUnit;
    bool mSelectedOnce = false;
    kstd::tAutoPtr<cEDConnectionMgr> mpConnectionMgr;
    kstd::tAutoPtr<cEDGangMgr> mpGangMgr;
    kstd::tAutoPtr<cEDKnownManager> mpKnownMgr;
    kstd::tAutoPtr<cEDKnownDialog> mpKnownDialog;
    kstd::tAutoPtr<cEDSearchDialog> mpSearchDialog;
    bool mFirstApply = true;
    bool mSelectNewest = false;
    unsigned int mSelectionUpdate = 0;
    bool mDemoLoaded = false;
    kpi::cWork mRemovalWork;
    /// How connect scripts named to connect again the devices of components not listed yet,
    /// by component address text: script and address; taken by accept().
    std::map<std::string, std::pair<kucs::cString, kucs::cString>> mPendingAutoConnect;
    /// The address texts of components asked to go that have not left yet.
    std::set<std::string> mAskedToGo;
};

} // namespace kedm

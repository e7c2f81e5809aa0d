// cEDConnectionMgr: runs the connect scripts of the device manager ("progUnits/connectScripts/"),
// one record per running script, with the connect dialog, the overall progress of a batch and
// the persistent settings model of every connect script.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tptrlist.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <memory>

namespace kcs {
class cAbstractComponent;
}
namespace kmva {
class cDVAbstractDataViewMgr;
class cDVFormBase;
} // namespace kmva
namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa
namespace kpi {
class cWork;
}
namespace kucs {
class cLIMessage;
}
class cAbstractKovApp;

namespace kedm {
/// Writes message into the application's log (the global form argument "log", the message
/// view's source) under kind ("message", "warning", "error"); without that log nothing.
void logMessage(cAbstractKovApp& app, const char* kind, const kucs::cLIMessage& message);
} // namespace kedm


/// What the connection manager reports through the device manager component: the
/// component's three public connect-script signals. The component implements it by emitting
/// those signals; exceptions of their listeners may pass, the manager swallows them.
class cEDConnectScriptSignals {
public:
    virtual void emitConnectScriptSuccess(std::uint64_t id) = 0;
    virtual void emitConnectScriptProgress(std::uint64_t id, std::uint64_t progress,
                                           const kucs::cString& text) = 0;
    virtual void emitConnectScriptError(std::uint64_t id, const kucs::cString& message) = 0;
    /// A connect script names how the device of the component at componentAddress is
    /// connected again: script and address. Does nothing here.
    virtual void setDeviceAutoConnect(const kstd::cAsciiString& componentAddress,
                                      const kucs::cString& script, const kucs::cString& address);

protected:
    ~cEDConnectScriptSignals() = default;
};

/// Owns the records of the running connect scripts (in start order), the settings model
/// "ConnectScriptsSettings" and the dialog model "ConnectDialog" (both sub-models of the
/// component's "Ctrl"), and the handle of the connect dialog. Borrows the component, its
/// signals and the view manager, which must outlive it. Ids start at 1 and never repeat.
/// Records and the dialog are destroyed only from works, never inside their own signals.
class cEDConnectionMgr : public krmi::cConnectable {
public:
    /// Fails with "$KTR$AppScript-Component: Unable to work without view manager support."
    /// when the application has no data-view management.
    cEDConnectionMgr(kcs::cAbstractComponent& component, cEDConnectScriptSignals& signals,
                     kmva::cDMDataModel& ctrlModel);
    cEDConnectionMgr(const cEDConnectionMgr&) = delete;
    cEDConnectionMgr& operator=(const cEDConnectionMgr&) = delete;
    /// Cancels every running script ("Canceled." for each) and releases the dialog.
    ~cEDConnectionMgr() override;

    /// Emitted by the clean-up when no connect script is left (may stay unconnected).
    krmi::localSignal0<piVoid> sigAllScriptsFinished;
    /// Emitted when a script ends: its id, whether it succeeded and its last progress text
    /// (or the error); may stay unconnected.
    krmi::localSignal3<piVoid, std::uint32_t, bool, const kucs::cString&> sigScriptEnded;

    /// Starts the connect script scriptFile, a base name ending in ".ksl" inside
    /// "progUnits/connectScripts/", and returns its id; the script runs later on the main
    /// work queue. Fails with "$KTR$Unable to connect to device!" (cause linked) for a
    /// refused name, a missing file or a failing set-up; a refused or missing file uses no id.
    std::uint32_t executeConnectScript(const kucs::cString& scriptFile,
                                       const kstd::cAsciiString& address,
                                       const kstd::cAsciiString& edSerial, bool interactive);
    /// Records progress (any 32-bit value) for the script id, writes the overall progress of
    /// the batch into "OverAllProgress" and emits the component's progress signal.
    void updateProgress(std::uint32_t id, std::uint32_t progress, const kucs::cString& text);
    /// The message in the application's language of the moment (a script's progress text).
    [[nodiscard]] kucs::cString translated(const kucs::cLIMessage& message) const;
    /// Marks the script id as failed: when it ends, it reports an error, not a success. An
    /// interactive script's failure shows in the error dialog and the message view, its
    /// success (its last progress text) in the message view.
    void markFailed(std::uint32_t id);
    /// A device that a listed script connected was connected already: text (which says so)
    /// stands for how the script ended. True when an interactive script, whose end the
    /// message view shows, took it.
    bool noteAlreadyConnected(const kucs::cLIMessage& text);
    /// Passes a script's setDeviceAutoConnect on to the component's signals.
    void setDeviceAutoConnect(const kstd::cAsciiString& componentAddress,
                              const kucs::cString& script, const kucs::cString& address);

    /// Writes "ConnectScriptsSettings" and a context with every script's settings model.
    void storeSettings(ksa::cAbstractSerializer& s);
    /// Reads what storeSettings wrote; a missing label changes nothing.
    void loadSettings(ksa::cAbstractDeserializer& d);

    /// The dialog model "ConnectDialog" (nodes "CancelAll", "OverAllProgress", one sub-model
    /// per running script) and the settings model "ConnectScriptsSettings".
    [[nodiscard]] kmva::cDMDataModel& dialogModel() noexcept { return mDialogModel; }
    [[nodiscard]] kmva::cDMDataModel& settingsModel() noexcept { return mSettingsModel; }

private:
    class cScriptItem;

    void showConnectDialog();
    piVoid sltScriptFinished();
    piVoid sltScriptErrorInteractive(const kstd::cAbstractException* e);
    piVoid sltScriptError(const kstd::cAbstractException* e);
    piVoid sltCleanup();
    piVoid sltCancelAll();
    piVoid sltDestroyDialog();
    piVoid sltDialogClosing(unsigned int result);
    void cancelAllNow();
    void releaseDialog();
    /// Plans a 0 ms work of that name that runs fn.
    void scheduleLater(const char* name, piVoid (cEDConnectionMgr::*fn)());
    /// Emits the cancel error for every record and takes all of them off the list; their
    /// scripts stop now, the records go in a later work (a script may be cancelling).
    void cancelRecords();
    piVoid sltReleaseRetired();
    /// How a script ended, kept for the report after the clean-up.
    struct cEnded {
        std::uint32_t id;
        bool interactive;
        kucs::cString file;
        bool ok;
        kucs::cString text;
    };
    /// sigScriptEnded for every script; the end of an interactive one in the message view
    /// (and, failed, in the error dialog, whose local event loop may run further works: the
    /// caller's lists must be settled).
    void reportEnd(const cEnded& ended);
    /// The text of the message key in the application's language of the moment.
    [[nodiscard]] kucs::cString shown(const char* key) const;

    kcs::cAbstractComponent& mComponent;
    cEDConnectScriptSignals& mSignals;
    kmva::cDVAbstractDataViewMgr* mpViewMgr = nullptr;
    kmva::cDMDataModel mSettingsModel;
    kmva::cDMDataModel mDialogModel;
    kmva::tGenericNode<piVoid, kmva::cBasicModelProperties> mCancelAll;
    kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties> mOverAllProgress;
    kstd::tPtrList<cScriptItem> mScripts;
    /// Cancelled records whose scripts have stopped, deleted by the next work.
    kstd::tPtrList<cScriptItem> mRetired;
    std::uint32_t miIdCounter = 0;
    std::uint32_t miLaunched = 0;
    kstd::tSharedObject<kmva::cDVFormBase> mDialog;
};

// kdmsettings::cComponent: the settings manager "Kov model based application settings
// manager.", which keeps the settings of the components the application deployed in one XML
// settings file and may ask, through a form, whether to save them before the application
// quits.
#pragma once

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <vector>

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
class cReferenceFrame;
} // namespace ksa
namespace kpi {
class cWork;
}

namespace kdmsettings {

/// Owns the data model "1" (registered at the view manager's root) with the command nodes
/// "load" and "save" (any change reads or writes the settings file) and the flags
/// "saveOnExit" (save when the components are about to go) and "showDialog" (run the question
/// form at a quit request), both true at first; and the settings file name, which comes from
/// its own module settings ("SettingsFileName") and is never written into the file. A
/// relative name lies in the user's configuration folder (configFolder), an absolute one
/// stays as given.
///
/// The file holds, under the root "Settings", one section per component that the application
/// deployed (deployed by 1:1) and that has a module context, named by that context, in the
/// order of the module manager's list, followed by the sections of the file as it was whose
/// components this run did not load, unchanged; the section of this component holds
/// "AutoSaveSettings" and "ShowDialogOnExit". Every save writes "ShowDialogOnExit" false, and
/// the file is replaced as a whole (an old file stays whole when a save fails). A file that
/// does not belong to the user running the program, or that group or others may write, is
/// neither read nor replaced. Warnings go to standard error (also when the debug output goes
/// to a log file) and to the log's "warning" node (form argument "log"), when there is one.
///
/// While it lives it holds a shared lock on "<file>.lock" beside the settings file, so that
/// an instance that finds another one's lock says at its start that both use the settings.
/// It remembers the file as its last read or save left it: a file that another program
/// saved since is not replaced at the quit without a word. Main work queue only.
class cComponent : public kcs::cAbstractComponent {
public:
    using tCommandNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tFlagNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

    /// The question form run at a quit request, and its answers besides 0 (cancel).
    static constexpr const char* cQuitForm = "DMSettings/frmSaveSettingsBeforeQuit.dlg";
    static constexpr unsigned int cQuitWithoutSaving = 1;
    static constexpr unsigned int cSaveAndQuit = 2;
    /// The question when the save at a quit fails or would replace another program's save:
    /// its parameter "prm" (model "Prm") holds the reason in "sMessage"; its answers are
    /// cRetry, cQuitWithoutSaving and 0 (cancel).
    static constexpr const char* cSaveFailedForm = "DMSettings/frmSaveSettingsFailed.dlg";
    static constexpr unsigned int cRetry = 3;

    /// Reads no parameters.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    ~cComponent() override;

    /// Writes "SettingsFileName" with the settings file name.
    void storeSettings(ksa::cAbstractSerializer& s) const override;
    /// Reads "SettingsFileName" (a missing label throws the reader's error), takes the lock
    /// (another instance's lock is warned about), then reads the settings file when it
    /// exists; otherwise writes a warning to the debug output. A file that is refused (see
    /// readSettings) is not read: a warning says so and the components keep their defaults.
    /// A file that cannot be read is moved to "<file>.damaged" at once and the components
    /// keep their defaults (those read before the failure keep what they got), with a
    /// warning. Each warning is shown once more through the application's exception signal
    /// after this step, where the application has a GUI.
    void loadSettings(ksa::cAbstractDeserializer& d) override;
    /// Saves when "saveOnExit" is true, unless the quit's questions settled it (quitting
    /// without saving, or a save); a failure becomes the warning "Unable to save application
    /// settings (<file>): <reason>", and replacing a file that another program saved since
    /// this one read or saved it is warned about too.
    void notifyShortlyRemove() override;
    /// Whether the application may close. Without data-view management or with a view
    /// manager that suppresses the GUI, yes at once (the removal saves). Else, with
    /// "showDialog" true and the question form there, the form asks: 0 (cancel) keeps the
    /// application, cQuitWithoutSaving quits without a save, cSaveAndQuit saves here, any
    /// other answer leaves the saving to the form (through the model's nodes) and the
    /// removal. Without the question and with "saveOnExit" true it saves here as well. A save
    /// here that fails, or that would replace a file another program saved since, runs
    /// cSaveFailedForm with the reason (also warned about): cRetry saves again (over the
    /// other program's file), cQuitWithoutSaving quits without a save, 0 keeps the
    /// application; without that form the removal tries once more.
    [[nodiscard]] bool applicationCloseAdvisable(cAbstractKovApp& app) override;

    /// Sets "showDialog" false, then writes the settings file, creating the configuration
    /// folder (mode 0700) for a relative name. The sections of the old file whose components
    /// this run did not write are copied unchanged; an old file that cannot be read is kept
    /// as "<file>.damaged" (or "<file>.damaged-2", ... beside an older one), with a warning. A refused file throws
    /// as readSettings does. Any failure passes; the file is then as it was.
    void saveSettings();
    /// Gives every component that the application deployed and that has a section in the
    /// file its section (this component: its two flags); the others keep their settings.
    /// A file that another user owns or that group or others may write throws
    /// kstd::cRuntimeException "Refusing the settings file "<file>": it belongs to another
    /// user or others may change it!". Any other failure throws kstd::cRuntimeException
    /// "Unable to read application settings (<file>)!" with the cause linked; components
    /// read before it keep what they got.
    void readSettings();

    /// The folder of the settings files with a relative name: "<program>" (the running
    /// program's file name) in $XDG_CONFIG_HOME when that is an absolute path, else in
    /// "$HOME/.config".
    [[nodiscard]] static kucs::cString configFolder();

    [[nodiscard]] const kucs::cString& settingsFileName() const noexcept { return msFileName; }
    /// The settings file: the name, below configFolder() when it is relative.
    [[nodiscard]] const kucs::cString& settingsPath() const noexcept { return msPath; }
    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] tCommandNode& saveNode() noexcept { return mSave; }
    [[nodiscard]] tCommandNode& loadNode() noexcept { return mLoad; }
    [[nodiscard]] tFlagNode& saveOnExit() noexcept { return mSaveOnExit; }
    [[nodiscard]] tFlagNode& showDialog() noexcept { return mShowDialog; }

    /// The identity of the settings file (device, inode, size, modification time in ns),
    /// or none.
    struct cStamp {
        bool exists = false;
        unsigned long long device = 0, inode = 0, size = 0, modified = 0;
        bool operator==(const cStamp&) const = default;
    };

private:
    piVoid sltSave();
    piVoid sltLoad();
    piVoid sltSaveOnExit(const bool& on);
    /// Reads this component's own section.
    void readOwnSection(ksa::cAbstractDeserializer& d);
    /// Throws the refusal when the settings file exists and is refused.
    void checkOwnFile() const;
    /// A reader of the old settings file, or null when there is none or it cannot be read;
    /// a file that cannot be read is moved to "<file>.damaged" first, with a warning.
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractDeserializer> oldFileOrKeepDamaged();
    /// Moves the settings file, which could not be read for reason, to "<file>.damaged"
    /// (or the next free "<file>.damaged-<n>", so an older one stays) and warns; the warning says when it could not be moved.
    void keepDamaged(const kucs::cString& reason) noexcept;
    /// saveSettings; a failure becomes the warning "Unable to save application settings
    /// (<file>): <reason>" and false.
    bool trySave();
    /// The save at a quit with a user to answer (see applicationCloseAdvisable).
    bool saveBeforeQuit(cAbstractKovApp& app);
    /// The warning for a file that another program saved since this one read or saved it;
    /// empty when it did not.
    [[nodiscard]] kucs::cLIMessage savedByAnother() const;
    /// Takes the shared lock on "<file>.lock", after dropping one held before; warns when
    /// another process holds it too. A lock that cannot be taken is a debug line.
    void lock() noexcept;
    /// Writes message to standard error and to the log's "warning" node; never fails.
    void warn(const kucs::cLIMessage& message) noexcept;
    /// warn, and the message shown once the running step is over (sltNotice).
    void warnAndShow(const kucs::cLIMessage& message) noexcept;
    /// Reports the warnings of warnAndShow to the application's exception signal, when the
    /// application has a GUI.
    piVoid sltNotice();

    kucs::cString msFileName;
    kucs::cString msPath;
    /// The settings file lies in the configuration folder, which a save creates.
    bool mInConfigFolder = false;
    kmva::cDMDataModel mModel;
    tCommandNode mSave;
    tCommandNode mLoad;
    tFlagNode mSaveOnExit;
    tFlagNode mShowDialog;
    bool mReadingOwn = false;
    /// The quit's questions settled the save: none at the components' removal.
    bool mSkipExitSave = false;
    /// The settings file as this run's last read or save left it.
    cStamp mStamp;
    /// The lock file, open while the lock is held, else -1.
    int mLockFd = -1;
    /// The warnings sltNotice shows, and its work while one is due.
    std::vector<kucs::cLIMessage> mNotices;
    kstd::tSharedObject<kpi::cWork> mpNoticeWork;
};

} // namespace kdmsettings

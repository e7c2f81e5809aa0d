// The script tools component "qtScriptKit" (scriptKit): turns a folder of user scripts into
// a tools menu (the model "Ctrl.Scripts") and runs the chosen script with the full script host.
#pragma once

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <memory>
#include <string>
#include <vector>

namespace kstd {
class cAbstractException;
}
namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
class cReferenceFrame;
} // namespace ksa

namespace kscript {

/// The order of the tools menu: ASCII letters compared without case, then by code point.
[[nodiscard]] bool menuOrderBefore(const kucs::cString& a, const kucs::cString& b);

/// Owns the models "Ctrl" (the eleven command nodes), its sub-model "Scripts" (one item model
/// per script and per non-empty folder, owned by the models they are added to) and
/// "CurrentScript" (parent of the running host's "Script"), the two shared default icon
/// nodes, the works and the script hosts. At most one tools script runs; a replaced or
/// cancelled host is silenced at once and, like an ended one, deleted only by the work
/// "Manage Local Scripts Later" while the main work queue nests below level 2, never inside
/// one of its own steps or signals. Main work queue only.
class cComponent : public kcs::cAbstractComponent {
public:
    using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
    using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
    using tIconNode = kmva::tGenericNode<tBytes, kmva::cIndexModelProperties>;

    /// Builds models, nodes and works, reads the module parameter (a byte array in the binary
    /// format holding the labels "Title" and "ScriptsPath"; a missing label is the
    /// deserializer's error) and scans the scripts folder.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    /// Deletes the script hosts first, then the works, nodes and models.
    ~cComponent() override;

    /// "CancelScriptBeforeStartNew", "AutoStartScriptFullPath", "LastScriptExecuted".
    void storeSettings(ksa::cAbstractSerializer& s) const override;
    /// Reads the labels that are there, then refreshes the command states.
    void loadSettings(ksa::cAbstractDeserializer& d) override;
    /// Refreshes the command states and starts the auto-start work when a script is set.
    void applySettings() override;
    [[nodiscard]] bool explicitLocal() const override { return true; }

    /// Empties "Scripts" and scans the scripts folder into it again at once.
    void rescan();
    /// The script file of the item at the dot-separated model path below "Scripts"; empty
    /// when any piece is missing.
    [[nodiscard]] kucs::cString scriptPathOf(const kstd::cAsciiString& modelPath);

    /// The menu text of the script file path; empty when the menu does not list it.
    [[nodiscard]] kucs::cString menuNameOf(const kucs::cString& path);
    /// The auto-start script's file; empty when none is chosen.
    [[nodiscard]] kucs::cString autoStartScript() const { return mAutoStartFullPath.value(); }

    /// The node named name of item itself (its sub-models not searched), or null.
    [[nodiscard]] static kmva::cAbstractNodeUI* itemNode(const kmva::cDMDataModel& item,
                                                         const char* name);

    [[nodiscard]] kmva::cDMDataModel& ctrl() noexcept { return mCtrl; }
    [[nodiscard]] kmva::cDMDataModel& scripts() noexcept { return mScripts; }
    [[nodiscard]] kmva::cDMDataModel& currentScript() noexcept { return mCurrentScript; }
    [[nodiscard]] tBoolNode& cancelScriptBeforeStartNew() noexcept { return mCancelBeforeStartNew; }
    [[nodiscard]] const kucs::cString& scriptsFolder() const noexcept { return mScriptsFolder; }
    [[nodiscard]] const kucs::cString& lastScript() const noexcept { return mLastScript; }
    /// Whether a tools script runs (ended scripts count until the cleanup deleted them).
    [[nodiscard]] bool isRunning() const noexcept { return mpRunning != nullptr; }
    /// Script hosts alive: the running one and those waiting for the cleanup.
    [[nodiscard]] std::size_t hostCount() const noexcept;

private:
    class cRun;
    friend class cRun;

    /// Scans folder into model (both passes); returns the scripts found there and below.
    /// chain: the real paths of the folders being scanned above; a folder found again in
    /// it (through a link) is not scanned.
    unsigned int scanFolder(const kucs::cString& folder, kmva::cDMDataModel& model,
                            std::vector<std::string>& chain);
    /// The bytes of iconPath as the item's own "icon" node, else the shared defaultIcon.
    void addIcon(kmva::cDMDataModel& item, const kucs::cString& iconPath, tIconNode& defaultIcon);
    /// The common way of starting the script file path; false when the user declined to
    /// replace the running script.
    bool runScript(const kucs::cString& path);
    /// Runs path as the script chosen by the user: once it runs it is the last script.
    void runAndRemember(const kucs::cString& path);
    /// Silences the running host and hands it to the cleanup work.
    void retireRunning();
    void refreshCommands();
    void log(const char* kind, const kucs::cLIMessage& message);
    void startCleanup();

    piVoid sltRescan();
    piVoid sltDeferredRescan();
    piVoid sltShowScriptDialog();
    piVoid sltExecLastAgain();
    piVoid sltLaunchScriptModelPath(const kucs::cString& modelPath);
    piVoid sltCancelScript();
    piVoid sltClearAutoStart();
    piVoid sltSelectAutoStart();
    piVoid sltAutoStart();
    piVoid sltCleanup();
    /// The captions in the new language.
    piVoid sltLocaleChanged();

    // Reports of the running host, forwarded by its cRun.
    void onMessage(const kucs::cLIMessage& message);
    /// Logs and shows the error of the script at path.
    void onError(const kucs::cString& path, const kstd::cAbstractException* e);
    void onFinished();

    cLoggerHandlerModelNode mLog;
    kmva::cDMDataModel mCtrl;
    kmva::cDMDataModel mScripts;
    kmva::cDMDataModel mCurrentScript;
    tIconNode mDefaultScriptIcon{"icon"};
    tIconNode mDefaultFolderIcon{"icon"};
    tVoidNode mRescan{"Rescan"};
    tVoidNode mShowScriptDialog{"ShowScriptDialog"};
    tVoidNode mExecLastAgain{"ExecLastAgain"};
    tStringNode mExecLastAgainCaption{"ExecLastAgainCaption"};
    tStringNode mLaunchScriptModelPath{"LaunchScriptModelPath"};
    tVoidNode mCancelScript{"CancelScript"};
    tBoolNode mCancelBeforeStartNew{"CancelScriptBeforeStartNew", false};
    tVoidNode mClearAutoStart{"ClearAutoStart"};
    tStringNode mAutoStartScriptName{"AutoStartScriptName"};
    tStringNode mAutoStartFullPath{"AutoStartScriptFullPath"};
    tVoidNode mSelectAutoStart{"SelectAutoStart"};
    kpi::cWork mAutoStartWork;
    kucs::cString mScriptsFolder{"scriptsPath"};
    kucs::cString mLastScript;
    kpi::cWork mCleanupWork;
    kstd::tSharedObject<kpi::cWork> mRescanWork;
    std::unique_ptr<cRun> mpRunning;
    /// Replaced, cancelled or ended hosts waiting for the cleanup work.
    std::vector<std::unique_ptr<cRun>> mRetired;
};

} // namespace kscript

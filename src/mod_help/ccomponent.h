// kguide::cComponent: the help component "lcGuide". Its model "Ctrl" starts the help viewer
// on the installation's HTML help and shows the form that explains remote control by script.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <memory>
#include <vector>

class QProcess;

namespace kguide {

/// Owns the model "Ctrl" (registered at the view manager's root) with the nodes "ShowHelp",
/// "ShowCurrentDocumentHelp", "ShowHelpByPath" and "showHowToViaScript", and the settings
/// "HelpViewer" and "HelpFile" (empty: the defaults), and the help viewers it started that
/// still run: they end with it (SIGTERM, after 3 s SIGKILL), and with the host's process
/// when that ends otherwise. Keeps nothing between runs. Main work queue only.
class cComponent : public cKQ4AbstractComponent {
public:
    using tCommandNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tPathNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

    /// The viewer when the settings name none.
    static constexpr const char* cDefaultViewer = "kovhelpview";
    /// The help's start page when the settings name none, below the program's folder.
    static constexpr const char* cDefaultHelpFile = "help/index.html";

    /// Reads no parameters beyond the Qt application.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    ~cComponent() override;

    /// true: the help belongs to this machine's user interface.
    [[nodiscard]] bool explicitLocal() const override;
    /// Reads "HelpViewer" and "HelpFile" (texts) when present.
    void loadSettings(ksa::cAbstractDeserializer& d) override;

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] tCommandNode& showHelp() noexcept { return mShowHelp; }
    [[nodiscard]] tCommandNode& showHowToViaScript() noexcept { return mShowHowTo; }

    /// The help file: "HelpFile", a relative one below the program's folder; the default
    /// without one. Where the application's locale has an entry for that path, its text
    /// is the page in the locale's language.
    [[nodiscard]] kucs::cString helpFile() const;
    /// The viewer program: "HelpViewer" or the default. A name without a folder is looked
    /// for beside the program first, then in the search path (PATH); a relative path with a
    /// folder lies below the program's folder. Throws cGuideExceptions' viewer-not-found.
    [[nodiscard]] kucs::cString viewer() const;

    /// Starts the viewer with the help file as its only argument, no shell in between, as a
    /// child that ends with this component; returns once it runs. A viewer that cannot be
    /// found or started throws (cGuideExceptions).
    void startHelpViewer();
    /// The viewers started that still run.
    [[nodiscard]] std::size_t runningViewers() const;

private:
    piVoid sltShowHelp();
    piVoid sltShowCurrentDocumentHelp();
    piVoid sltShowHelpByPath();
    piVoid sltShowHowTo();

    kmva::cDMDataModel mModel;
    tCommandNode mShowHelp;
    tCommandNode mShowCurrentDocumentHelp;
    tPathNode mShowHelpByPath;
    tCommandNode mShowHowTo;
    kucs::cString mViewerSetting;
    kucs::cString mHelpFileSetting;
    std::vector<std::unique_ptr<QProcess>> mViewers;
};

} // namespace kguide

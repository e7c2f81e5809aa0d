// kq4langselect::cComponent: the language selection "KQ4LanguagePick". It loads a locale file
// into the application's locale, makes every Qt component re-translate and can watch the file,
// loading it again when it changes on disk; Qt code's texts follow the locale (cQtTranslations).
// Forms pick the language and switch the watch through its model "1".
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <memory>

namespace kq4langselect {

class cLanguageFileWatch;
class cQtTranslations;

/// Owns the model "1" (registered at the view manager's root, this component its provider)
/// with the nodes "language" (the path of the current locale file) and "watch", and, while
/// watching, the file watch and a connection to the module manager's idle signal. Polls the
/// watch at the first idle signal after watching starts and then at every 101st. A running
/// watch stays on the file it was started on when "language" is set through the model.
/// Main thread only.
class cComponent : public cKQ4AbstractComponent {
public:
    using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    using tFlagNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

    /// Idle signals between two polls of the watch.
    static constexpr int cPollInterval = 100;

    /// The model and its nodes; then the module parameter, when given: a binary blob of
    /// strings of which the last counts; a non-empty one is loaded, then set into
    /// "language". A file that cannot be loaded throws the locale's load failure.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    ~cComponent() override;

    /// "Language" (string), then "WatchFile" (bool).
    void storeSettings(ksa::cAbstractSerializer& s) const override;
    /// "Language", when there: loaded, then set into "language" (which loads it once more);
    /// "WatchFile", when there: applied, then set into "watch" (applied once more). Load
    /// failures pass.
    void loadSettings(ksa::cAbstractDeserializer& d) override;

    /// Loads the locale file at path (a relative path below the program's folder, never the
    /// current folder) into the application's locale, installs the Qt translations of its
    /// language and emits the locale's change signal; starts watching path when it differs
    /// from "language" and "watch" is true.
    /// The empty path loads nothing. A failure leaves the locale unchanged and passes (the
    /// locale's "Unable to read translation file (<path>)!").
    void loadLanguage(const kucs::cString& path);

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] tStringNode& language() noexcept { return mLanguage; }
    [[nodiscard]] tFlagNode& watch() noexcept { return mWatch; }
    /// The running watch, or null.
    [[nodiscard]] const cLanguageFileWatch* fileWatch() const noexcept { return mpWatch.get(); }

private:
    piVoid sltLanguage(const kucs::cString& path);
    piVoid sltWatch(const bool& on);
    piVoid sltIdle();
    /// The watch saw a change: loads "language" again; a failure switches the watch off
    /// and passes.
    piVoid sltReloadTranslation();
    /// Stops watching, then watches path (nothing for the empty path). A file that cannot
    /// be opened throws.
    void startWatching(const kucs::cString& path);
    void stopWatching();

    kmva::cDMDataModel mModel;
    tStringNode mLanguage;
    tFlagNode mWatch;
    // Shared, so that a poll keeps its watch alive when a failed reload stops watching.
    std::shared_ptr<cLanguageFileWatch> mpWatch;
    int mPollCountdown = 0;
    std::unique_ptr<cQtTranslations> mpQtTranslations;
};

} // namespace kq4langselect

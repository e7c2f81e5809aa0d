// cKovApp: the application object without a graphical user interface. A host drives it by
// calling poll() in a loop; each poll runs one step of the start-up loader, if any.
#pragma once

#include "kov_app/cabstractkovapp.h"
#include "kov_app/ckovapploader.h"
#include "kov_core/std/tautoptr.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

namespace kucs {
class cString;
}

/// Owns a data-view manager that runs no forms (cBasicViewMgr), the data model "App" (at
/// the manager's root), the global form arguments and the start-up loader while one
/// exists. Destruction removes all components first, then the loader, the arguments, the
/// model and the view manager. Main work queue only.
class cKovApp : public cAbstractKovApp {
public:
    /// Empty application name and command line.
    cKovApp();
    /// The application name and command line from argc and argv (see cKovRoot).
    cKovApp(int argc, const char** argv);
    ~cKovApp() override;

    /// true.
    [[nodiscard]] bool supportsDataViewManagement() const override;
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override;
    [[nodiscard]] kmva::cDMDataModel& appDataModel() override;
    [[nodiscard]] kmva::cDVDataViewArgList& globalKMVArgList() override;
    [[nodiscard]] const kmva::cDVDataViewArgList& globalKMVArgList() const override;
    /// The locale of kpi::system().
    [[nodiscard]] kucs::cLILocale& liLocale() override;
    /// Sets the quit flag whatever force says; returns true.
    bool quitLater(bool force) override;

    /// One pass of the application's loop: false once quitLater was called; otherwise one
    /// step of the loader (deleted once it has finished) and true. An exception of the
    /// loader passes unchanged; the loader then waits in its error state for the host's
    /// retryOperation() or skipOperation().
    virtual bool poll();
    /// Reads the application configuration fileName through the "XML-Config" extension of
    /// kpi::system() (loaded before) and replaces the loader by a new one on it. A failure
    /// to read leaves the previous loader in place.
    void loadFromFile(const kucs::cString& fileName);
    /// The start-up loader, or null when none runs; hosts connect to its signals and call
    /// its retryOperation() and skipOperation().
    [[nodiscard]] cKovAppLoader* loader() noexcept { return mLoader.get(); }

private:
    kstd::tAutoPtr<kmva::cDVAbstractDataViewMgr> mViewMgr;
    kmva::cDMDataModel mAppDataModel;
    kmva::cDVDataViewArgList mGlobalArgList;
    bool mQuit = false;
    kstd::tAutoPtr<cKovAppLoader> mLoader;
};

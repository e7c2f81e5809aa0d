// Test helper: a minimal application object for model tests. It owns a data-view manager
// and says whether it offers it; a module manager on the platform's core extensions knows
// it as its application.
#pragma once

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cstdexceptions.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

namespace kovtest {

/// The application: answers supportsDataViewManagement() with the flag given at
/// construction and always hands out its manager.
class cMVATestApp : public cAbstractKovApp {
public:
    cMVATestApp(kcs::cModuleMgr& mgr, bool supportsViews)
        : cAbstractKovApp(mgr), mViewMgr(mgr), mSupportsViews(supportsViews) {}

    [[nodiscard]] bool supportsDataViewManagement() const override { return mSupportsViews; }
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return mViewMgr; }
    [[nodiscard]] kmva::cDVDataViewArgList& globalKMVArgList() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("globalKMVArgList");
    }
    [[nodiscard]] kmva::cDVDataViewArgList& globalKMVArgList() const override {
        kstd::cSTDExceptions::throwUnsupportedOperation("globalKMVArgList");
    }
    [[nodiscard]] kucs::cLILocale& liLocale() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("liLocale");
    }

private:
    kmva::cDVAbstractDataViewMgr mViewMgr;
    bool mSupportsViews;
};

/// A module manager whose application is a cMVATestApp; models built on mgr see the app's
/// view manager. Build the models after it, so that they end first.
struct cMVAEnvironment {
    explicit cMVAEnvironment(bool supportsViews = true)
        : mgr(kpi::system().coreExtensionMgr), app(mgr, supportsViews) {
        mgr.setApp(app);
    }

    [[nodiscard]] kmva::cDVAbstractDataViewMgr& viewMgr() { return app.dataViewMgr(); }

    kcs::cModuleMgr mgr;
    cMVATestApp app;
};

} // namespace kovtest

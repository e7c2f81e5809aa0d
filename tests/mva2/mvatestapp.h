// Test helper: a minimal application object for model tests. It owns a data-view manager
// and says whether it offers it; its own module manager knows it as its application.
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
    explicit cMVATestApp(bool supportsViews)
        : cAbstractKovApp(0, nullptr), mViewMgr(componentMgr()), mSupportsViews(supportsViews) {}

    [[nodiscard]] bool supportsDataViewManagement() const override { return mSupportsViews; }
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return mViewMgr; }
    [[nodiscard]] kmva::cDMDataModel& appDataModel() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("appDataModel");
    }
    [[nodiscard]] kmva::cDVDataViewArgList& globalKMVArgList() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("globalKMVArgList");
    }
    [[nodiscard]] const kmva::cDVDataViewArgList& globalKMVArgList() const override {
        kstd::cSTDExceptions::throwUnsupportedOperation("globalKMVArgList");
    }
    [[nodiscard]] kucs::cLILocale& liLocale() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("liLocale");
    }
    bool quitLater(bool) override { return false; }

private:
    kmva::cDVAbstractDataViewMgr mViewMgr;
    bool mSupportsViews;
};

/// A cMVATestApp and its module manager; models built on mgr see the app's view manager.
/// Build the models after it, so that they end first.
struct cMVAEnvironment {
    explicit cMVAEnvironment(bool supportsViews = true)
        : app(supportsViews), mgr(app.componentMgr()) {}

    [[nodiscard]] kmva::cDVAbstractDataViewMgr& viewMgr() { return app.dataViewMgr(); }

    cMVATestApp app;
    kcs::cModuleMgr& mgr;
};

} // namespace kovtest

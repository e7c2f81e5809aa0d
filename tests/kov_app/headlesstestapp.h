// A headless application for component tests: view management through the test's own
// view manager, a global form argument list and a locale; no application data model.
#pragma once

#include "kov_app/cabstractkovapp.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/clilocale.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

namespace kovtest {

/// tViews is built on the application's component manager.
template <class tViews> class tHeadlessTestApp : public cAbstractKovApp {
public:
    tHeadlessTestApp() : cAbstractKovApp(0, nullptr), views(componentMgr()) {}
    tHeadlessTestApp(const tHeadlessTestApp&) = delete;
    tHeadlessTestApp& operator=(const tHeadlessTestApp&) = delete;

    [[nodiscard]] bool supportsDataViewManagement() const override { return true; }
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return views; }
    [[nodiscard]] kmva::cDVDataViewArgList& globalKMVArgList() override { return global; }
    [[nodiscard]] const kmva::cDVDataViewArgList& globalKMVArgList() const override {
        return global;
    }
    [[nodiscard]] kucs::cLILocale& liLocale() override { return locale; }
    [[nodiscard]] kmva::cDMDataModel& appDataModel() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("appDataModel");
    }
    bool quitLater(bool) override { return false; }

    tViews views;
    kmva::cDVDataViewArgList global;
    kucs::cLILocale locale;
};

} // namespace kovtest

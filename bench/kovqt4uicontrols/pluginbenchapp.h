// What the view plug-in benchmarks share: an application with root, module manager and the
// Qt data-view manager with the linked-in factories and the named plug-ins loaded from the
// module folder.
#pragma once

#include "../../tests/kovqt4/nullappbinding.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <initializer_list>

namespace kovbench {

class cPlugInBenchApp : public cAbstractKovApp {
public:
    /// plugIns: the module files of the view plug-ins to load.
    explicit cPlugInBenchApp(std::initializer_list<const char*> plugIns)
        : cAbstractKovApp(0, nullptr), mgr(componentMgr(), kcs::cComponentAddr(1, 1), binding) {
        cKQ4StaticItemFactories::addTo(mgr);
        for (const char* plugIn : plugIns) {
            ksa::cReferenceFrame none;
            mgr.loadDataViewElement(kucs::cString(plugIn), none);
        }
    }
    [[nodiscard]] bool supportsDataViewManagement() const override { return true; }
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return mgr; }
    [[nodiscard]] kmva::cDMDataModel& appDataModel() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("appDataModel");
    }
    [[nodiscard]] kmva::cDVDataViewArgList& globalKMVArgList() override { return globals; }
    [[nodiscard]] const kmva::cDVDataViewArgList& globalKMVArgList() const override {
        return globals;
    }
    [[nodiscard]] kucs::cLILocale& liLocale() override { return binding.locale; }
    bool quitLater(bool) override { return false; }

    kovformtest::cNullAppBinding binding;
    cKQ4KMVDataViewMgr mgr;
    kmva::cDVDataViewArgList globals;
};

} // namespace kovbench

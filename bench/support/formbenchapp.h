// What the form benchmarks share: the command line of their offscreen QApplication and the
// factories of their data-view manager (the static items and the tests' label leaf).
#pragma once

#include "../../tests/kovqt4/testleaf/ctestlabelfactory.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/tautoptr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"

#include <QtGlobal>
#include <cstring>

namespace kovbench {

/// The command line of a benchmark's QApplication named program (at most 15 characters);
/// making it selects the offscreen platform. Qt keeps references to argc and argv, so it
/// must outlive the application.
struct cOffscreenArgs {
    explicit cOffscreenArgs(const char* program) {
        std::strncpy(name, program, sizeof name - 1);
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    int argc = 1;
    char name[16] = {};
    char* argv[2] = {name, nullptr};
};

/// Adds the static item factories and the tests' label leaf to mgr.
inline void addFormFactories(cKQ4KMVDataViewMgr& mgr) {
    cKQ4StaticItemFactories::addTo(mgr);
    ksa::cReferenceFrame frame;
    mgr.addStaticPlugin(kstd::tAutoPtr<cKQ4KMVAbstractMVItemFactory>(new cTestLabelFactory(frame)));
}

} // namespace kovbench

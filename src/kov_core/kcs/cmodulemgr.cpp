// The module manager: ownership of the class loaders.
#include "kov_core/kcs/cmodulemgr.h"

#include "kov_core/pi/cabstractclassloader.h"

namespace kcs {

cModuleMgr::cModuleMgr(const kce::cCoreExtensionMgr&) {
    mClassLoaders.setGuardMode(kstd::tPtrList<kpi::cAbstractClassLoader>::DeleteObject);
}

cModuleMgr::~cModuleMgr() = default;

void cModuleMgr::registerClassLoader(kstd::tAutoPtr<kpi::cAbstractClassLoader> loader) {
    if (loader)
        mClassLoaders.guardedInsert(mClassLoaders.end(), loader);
}

} // namespace kcs

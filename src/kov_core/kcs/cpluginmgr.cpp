// The plug-in manager: loading a plug-in library into a guard, and the registered guards.
#include "kov_core/kcs/cpluginmgr.h"

#include "kov_core/kcs/cabstractplugin.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cabstractplatforminfo.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"

namespace kcs {

namespace {
constexpr const char* cPlugInMgrModule = "kov_core/kcs/cpluginmgr";
}

cPlugInMgr::cPlugInMgr() { mGuards.setGuardMode(kstd::tPtrList<cPlugInGuard>::DeleteObject); }

cPlugInMgr::~cPlugInMgr() = default;

kstd::tAutoPtr<cPlugInGuard> cPlugInMgr::loadPlugIn(const kucs::cString& path) {
    ksa::cReferenceFrame arguments;
    return loadPlugIn(path, arguments);
}

kstd::tAutoPtr<cPlugInGuard> cPlugInMgr::loadPlugIn(const kucs::cString& path,
                                                    ksa::cReferenceFrame& arguments) {
    kucs::cString file(path);
    kpi::cPlatform::createPlatformInfo()->osSpecificSOName(file);
    kstd::tAutoPtr<kpi::cAbstractClassLoader> loader = kpi::cPlatform::createClassLoader(file);
    // A failing instance() counts nothing; the loader goes with its auto pointer.
    kstd::tAutoPtr<cAbstractPlugIn> plugIn(loader->instance(arguments));
    // Destroyed before the loader on any failure below, so the plug-in goes first.
    kstd::tAutoPtr<cPlugInGuard> guard(new cPlugInGuard(plugIn));
    guard->plugIn()->setClassLoader(loader.get(), "");
    (void)loader.release(); // the guard deletes it from now on
    return guard;
}

void cPlugInMgr::registerPlugIn(kstd::tAutoPtr<cPlugInGuard> guard) {
    KSTD_ASSERT(guard.get() != nullptr, cPlugInMgrModule);
    mGuards.guardedInsert(mGuards.end(), guard);
}

void cPlugInMgr::unloadPlugIn(cAbstractPlugIn* plugIn) {
    auto it = mGuards.begin();
    while (it != mGuards.end()) {
        auto current = it;
        ++it;
        if ((*current)->plugIn() == plugIn) {
            // Out of the list before it is deleted, so the list stays whole meanwhile.
            (void)mGuards.take(current);
        }
    }
}

void cPlugInMgr::unloadAll() { mGuards.clear(); }

} // namespace kcs

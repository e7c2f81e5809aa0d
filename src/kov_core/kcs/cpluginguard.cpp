// The plug-in guard: the order in which a plug-in and its library go.
#include "kov_core/kcs/cpluginguard.h"

#include "kov_core/kcs/cabstractplugin.h"
#include "kov_core/pi/cabstractclassloader.h"

namespace kcs {

cPlugInGuard::cPlugInGuard(kstd::tAutoPtr<cAbstractPlugIn> plugIn) noexcept
    : mpPlugIn(plugIn.release()) {}

cPlugInGuard::~cPlugInGuard() {
    if (!mpPlugIn)
        return;
    kpi::cAbstractClassLoader* const loader = mpPlugIn->classLoader();
    delete mpPlugIn;
    delete loader; // unloads the library, so the plug-in must be gone first
}

} // namespace kcs

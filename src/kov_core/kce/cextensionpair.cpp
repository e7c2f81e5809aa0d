// The extension pair: what it owns and the order in which it lets go.
#include "kov_core/kce/cextensionpair.h"

#include "kov_core/kce/cabstractcoreextension.h"
#include "kov_core/kcs/cabstractplugin.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/std/cstdexceptions.h"

namespace kce {

namespace {
constexpr const char* cExtensionPairModule = "kov_core/kce/cextensionpair";
}

cExtensionPair::cExtensionPair(kstd::tAutoPtr<kcs::cAbstractPlugIn> plugIn)
    : mpExtension(nullptr), mpPlugIn(nullptr) {
    KSTD_ASSERT(plugIn.get(), cExtensionPairModule);
    try {
        mpExtension = &plugIn->coreExtension();
    } catch (...) {
        deletePlugIn(plugIn.release());
        throw;
    }
    mpPlugIn = plugIn.release();
}

cExtensionPair::cExtensionPair(kstd::tAutoPtr<cAbstractCoreExtension> extension)
    : mpExtension(extension.get()), mpPlugIn(nullptr), mExtension(extension) {
    KSTD_ASSERT(mpExtension, cExtensionPairModule);
}

cExtensionPair::~cExtensionPair() {
    deletePlugIn(mpPlugIn);
    mExtension.reset();
}

void cExtensionPair::deletePlugIn(kcs::cAbstractPlugIn* plugIn) noexcept {
    if (!plugIn)
        return;
    kpi::cAbstractClassLoader* const loader = plugIn->classLoader();
    delete plugIn;
    delete loader;
}

} // namespace kce

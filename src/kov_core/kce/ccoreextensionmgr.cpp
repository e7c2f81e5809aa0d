// The core-extension manager: the owning list of extension pairs.
#include "kov_core/kce/ccoreextensionmgr.h"

#include "kov_core/kce/cabstractcoreextension.h"

namespace kce {

cCoreExtensionMgr::cCoreExtensionMgr() {
    mPairs.setGuardMode(kstd::tPtrList<cExtensionPair>::DeleteObject);
}

cCoreExtensionMgr::~cCoreExtensionMgr() = default;

void cCoreExtensionMgr::clear() noexcept { mPairs.clear(); }

void cCoreExtensionMgr::add(kstd::tAutoPtr<cAbstractCoreExtension> extension) {
    kstd::tAutoPtr<cExtensionPair> pair(new cExtensionPair(extension));
    mPairs.guardedInsert(mPairs.end(), pair);
}

} // namespace kce

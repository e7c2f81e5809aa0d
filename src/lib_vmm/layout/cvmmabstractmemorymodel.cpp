// The memory-model base: owning and linking the per-level translators.
#include "lib_vmm/layout/cvmmabstractmemorymodel.h"

#include "kov_core/std/cstdexceptions.h"
#include "lib_vmm/core/cvmmpagebase.h"
#include "lib_vmm/cvmmexceptions.h"

namespace {
constexpr const char* kSourceFile = "lib_vmm/layout/cvmmabstractmemorymodel";
} // namespace

cVMMAbstractMemoryModel::cVMMAbstractMemoryModel() {
    mVct.setGuardMode(kstd::tPtrVector<cVMMPageBase>::DeleteObject);
}

cVMMAbstractMemoryModel::~cVMMAbstractMemoryModel() = default;

cVMMPageBase& cVMMAbstractMemoryModel::firstTranslator() const {
    if (mVct.empty())
        kstd::cSTDExceptions::throwAssertionFailed("!(mVct.empty())", kSourceFile, __LINE__);
    return *mVct[0];
}

cVMMPageBase& cVMMAbstractMemoryModel::lastTranslator() const {
    if (mVct.empty())
        kstd::cSTDExceptions::throwAssertionFailed("!(mVct.empty())", kSourceFile, __LINE__);
    return *mVct[mVct.size() - 1];
}

std::uint32_t cVMMAbstractMemoryModel::addressSpaceMask() const noexcept {
    std::uint32_t mask = 0;
    for (unsigned int i = 0; i < mVct.size(); ++i)
        mask |= mVct[i]->getAddrMask();
    return mask;
}

void cVMMAbstractMemoryModel::createIndex() {
    if (mVct.empty())
        cVMMExceptions::throwEmptyTranslationMap();
    for (unsigned int i = 0; i < mVct.size(); ++i)
        mVct[i]->setNextTranslator(i + 1 < mVct.size() ? mVct[i + 1] : nullptr);
}

void cVMMAbstractMemoryModel::addLevel(kstd::tAutoPtr<cVMMPageBase> translator) {
    mVct.append(translator.get());
    // Owned by the vector only once appending has succeeded.
    (void)translator.release();
}

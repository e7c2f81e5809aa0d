// The translator node base: mask arithmetic, child creation and the descent to a page.
#include "lib_vmm/core/cvmmpagebase.h"

#include "kov_core/std/cstdexceptions.h"

cVMMPageBase::cVMMPageBase(std::uint32_t mask, std::uint32_t vaddr,
                           char unInitializedValue) noexcept
    : miMask(mask), miShift(getShiftFromMask(mask)), miCount(getSizeFromMask(mask)), miVAddr(vaddr),
      mcUnInit(unInitializedValue) {}

cVMMPageBase::~cVMMPageBase() = default;

const cVMMPage* cVMMPageBase::isPage() const { return nullptr; }

cVMMPage* cVMMPageBase::isPage() { return nullptr; }

std::uint32_t cVMMPageBase::getShiftFromMask(std::uint32_t mask) noexcept {
    return mask == 0 ? 0 : static_cast<std::uint32_t>(__builtin_ctz(mask));
}

std::uint32_t cVMMPageBase::getSizeFromMask(std::uint32_t mask) noexcept {
    return mask == 0 ? 0 : (mask >> getShiftFromMask(mask)) + 1;
}

std::uint32_t cVMMPageBase::getInverseAddrMask() const noexcept {
    const std::uint32_t below = miShift >= 32 ? UINT32_MAX : (1u << miShift) - 1;
    return ~miMask & ~below;
}

cVMMPageBase& cVMMPageBase::mapPageObject(std::uint32_t address) {
    if (cVMMPageBase* const child = getPageObject(address))
        return *child;
    return createNewPageBase(address);
}

cVMMPageBase& cVMMPageBase::createNewPageBase(std::uint32_t address) {
    cVMMPageBase* const next = getNextTranslator();
    if (!next)
        kstd::cSTDExceptions::throwAssertionFailed("getNextTranslator() != 0",
                                                   "lib_vmm/core/cvmmpagebase", __LINE__);
    kstd::tAutoPtr<cVMMPageBase> child = next->createObject(address & next->getInverseAddrMask());
    cVMMPageBase& created = *child;
    created.setNextTranslator(next->getNextTranslator());
    addPageBase(child);
    return created;
}

cVMMPage* cVMMPageBase::getPageRecursive(std::uint32_t address) {
    cVMMPageBase* node = this;
    while ((node = node->getPageObject(address)) != nullptr) {
        if (cVMMPage* const page = node->isPage())
            return page;
    }
    return nullptr;
}

const cVMMPage* cVMMPageBase::getPageRecursive(std::uint32_t address) const {
    const cVMMPageBase* node = this;
    while ((node = node->getPageObject(address)) != nullptr) {
        if (const cVMMPage* const page = node->isPage())
            return page;
    }
    return nullptr;
}

cVMMPageBase& cVMMPageBase::mapPageRecursive(std::uint32_t address) {
    cVMMPageBase* node = this;
    for (;;) {
        cVMMPageBase& child = node->mapPageObject(address);
        // A last level that is not a page ends without a next translator: mapPageObject
        // below it fails with the assertion.
        if (child.isPage())
            return child;
        node = &child;
    }
}

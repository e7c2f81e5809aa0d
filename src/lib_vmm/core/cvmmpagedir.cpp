// The directory translator: an ordered index of the children that exist.
#include "lib_vmm/core/cvmmpagedir.h"

cVMMPageDir::cVMMPageDir(std::uint32_t mask, std::uint32_t vaddr) noexcept
    : cVMMPageBase(mask, vaddr, 0) {}

cVMMPageDir::~cVMMPageDir() = default;

cVMMPageBase* cVMMPageDir::find(std::uint32_t address) const {
    const std::uint32_t key = address & getAddrMask();
    if (mpCache && (mpCache->getVAddr() & getAddrMask()) == key)
        return mpCache;
    const auto it = mChildren.find(key);
    return it == mChildren.end() ? nullptr : it->second.get();
}

const cVMMPageBase* cVMMPageDir::getPageObject(std::uint32_t address) const {
    return find(address);
}

cVMMPageBase* cVMMPageDir::getPageObject(std::uint32_t address) { return find(address); }

void cVMMPageDir::unmapAll() {
    mpCache = nullptr;
    mChildren.clear();
}

void cVMMPageDir::unmapPageRecursive(std::uint32_t address) {
    const auto it = mChildren.find(address & getAddrMask());
    if (it == mChildren.end())
        return;
    it->second->unmapPageRecursive(address);
    mpCache = nullptr;
    if (it->second->isPage())
        mChildren.erase(it);
}

bool cVMMPageDir::foreachMappedPageRecursive(cAbstractVMMHandler& handler, std::uint32_t start) {
    // Children whose region ends before start are skipped; the key of the region holding
    // start is the first one that can qualify.
    for (auto it = mChildren.lower_bound(start & getAddrMask()); it != mChildren.end(); ++it) {
        cVMMPageBase& child = *it->second;
        if (child.regionEnd() <= start)
            continue;
        if (!child.foreachMappedPageRecursive(handler, start))
            return false;
    }
    return true;
}

kstd::tAutoPtr<cVMMPageBase> cVMMPageDir::createObject(std::uint32_t vaddr) {
    kstd::tAutoPtr<cVMMPageBase> dir(new cVMMPageDir(getAddrMask(), vaddr));
    dir->setUnInitializedValue(unInitializedValue());
    return dir;
}

void cVMMPageDir::addPageBase(kstd::tAutoPtr<cVMMPageBase> child) {
    if (!child)
        return;
    const std::uint32_t key = child->getVAddr() & getAddrMask();
    std::unique_ptr<cVMMPageBase>& slot = mChildren[key];
    slot.reset(child.release());
    mpCache = slot.get();
}

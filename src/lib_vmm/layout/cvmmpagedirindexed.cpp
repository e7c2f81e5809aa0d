// The indexed directory: children in an ordered map keyed by their address bits at this
// level, so that the walk order stays ascending.
#include "lib_vmm/layout/cvmmpagedirindexed.h"

cVMMPageDirIndexed::cVMMPageDirIndexed(std::uint32_t mask, std::uint32_t virtualAddress)
    : cVMMPageBase(mask, virtualAddress, 0) {}

cVMMPageDirIndexed::~cVMMPageDirIndexed() = default;

const cVMMPageBase* cVMMPageDirIndexed::getPageObject(std::uint32_t address) const {
    const auto child = mChildren.find(address & getAddrMask());
    return child == mChildren.end() ? nullptr : child->second.get();
}

cVMMPageBase* cVMMPageDirIndexed::getPageObject(std::uint32_t address) {
    const auto child = mChildren.find(address & getAddrMask());
    return child == mChildren.end() ? nullptr : child->second.get();
}

void cVMMPageDirIndexed::unmapAll() { mChildren.clear(); }

void cVMMPageDirIndexed::unmapPageRecursive(std::uint32_t address) {
    const auto child = mChildren.find(address & getAddrMask());
    if (child == mChildren.end())
        return;
    child->second->unmapPageRecursive(address);
    if (child->second->isPage())
        mChildren.erase(child);
}

bool cVMMPageDirIndexed::foreachMappedPageRecursive(cAbstractVMMHandler& handler,
                                                    std::uint32_t start) {
    // Children below the slot of start end below it; the rest are checked as any directory
    // does, by the last address of their region.
    auto child =
        start > getVAddr() ? mChildren.lower_bound(start & getAddrMask()) : mChildren.begin();
    for (; child != mChildren.end(); ++child) {
        cVMMPageBase& node = *child->second;
        if (node.regionEnd() <= start)
            continue;
        if (!node.foreachMappedPageRecursive(handler, start))
            return false;
    }
    return true;
}

kstd::tAutoPtr<cVMMPageBase> cVMMPageDirIndexed::createObject(std::uint32_t address) {
    auto* const node = new cVMMPageDirIndexed(getAddrMask(), address);
    node->setUnInitializedValue(unInitializedValue());
    return kstd::tAutoPtr<cVMMPageBase>(node);
}

void cVMMPageDirIndexed::addPageBase(kstd::tAutoPtr<cVMMPageBase> child) {
    if (!child)
        return;
    const std::uint32_t key = child->getVAddr() & getAddrMask();
    std::unique_ptr<cVMMPageBase>& slot = mChildren[key];
    slot.reset(child.release());
}

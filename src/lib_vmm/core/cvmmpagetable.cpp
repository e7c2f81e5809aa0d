// The table translator: one owning slot per entry of its level.
#include "lib_vmm/core/cvmmpagetable.h"

#include "lib_vmm/cvmmexceptions.h"

cVMMPageTable::cVMMPageTable(std::uint32_t mask, std::uint32_t vaddr)
    : cVMMPageBase(mask, vaddr, 0),
      mSlots(std::make_unique<std::unique_ptr<cVMMPageBase>[]>(getMaxSize())) {}

cVMMPageTable::~cVMMPageTable() = default;

std::uint32_t cVMMPageTable::index(std::uint32_t address, bool insert) const {
    const std::uint32_t i = (address & getAddrMask()) >> getAddrShift();
    if (i >= getMaxSize()) {
        if (insert)
            cVMMExceptions::throwPageTableInsert();
        cVMMExceptions::throwPageTableLookup();
    }
    return i;
}

const cVMMPageBase* cVMMPageTable::getPageObject(std::uint32_t address) const {
    return mSlots[index(address, false)].get();
}

cVMMPageBase* cVMMPageTable::getPageObject(std::uint32_t address) {
    return mSlots[index(address, false)].get();
}

void cVMMPageTable::unmapAll() {
    for (std::uint32_t i = 0; i < getMaxSize(); ++i)
        mSlots[i].reset();
}

void cVMMPageTable::unmapPageRecursive(std::uint32_t address) {
    std::unique_ptr<cVMMPageBase>& slot = mSlots[index(address, false)];
    if (!slot)
        return;
    slot->unmapPageRecursive(address);
    if (slot->isPage())
        slot.reset();
}

bool cVMMPageTable::foreachMappedPageRecursive(cAbstractVMMHandler& handler, std::uint32_t start) {
    // Slots below the one holding start cover regions that end before it.
    std::uint32_t first = 0;
    if (start >= getVAddr()) {
        const std::uint64_t skip = (std::uint64_t{start} - getVAddr()) >> getAddrShift();
        if (skip >= getMaxSize())
            return true;
        first = static_cast<std::uint32_t>(skip);
    }
    for (std::uint32_t i = first; i < getMaxSize(); ++i) {
        cVMMPageBase* const child = mSlots[i].get();
        if (child && child->regionEnd() > start &&
            !child->foreachMappedPageRecursive(handler, start))
            return false;
    }
    return true;
}

kstd::tAutoPtr<cVMMPageBase> cVMMPageTable::createObject(std::uint32_t vaddr) {
    kstd::tAutoPtr<cVMMPageBase> table(new cVMMPageTable(getAddrMask(), vaddr));
    table->setUnInitializedValue(unInitializedValue());
    return table;
}

void cVMMPageTable::addPageBase(kstd::tAutoPtr<cVMMPageBase> child) {
    if (!child)
        return;
    mSlots[index(child->getVAddr(), true)].reset(child.release());
}

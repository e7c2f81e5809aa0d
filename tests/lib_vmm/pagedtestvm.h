// Test helper: a buffer on the page translators (directory, table, 256-byte pages) with the
// block walk built from the page walk as physical buffers build it, for testing the
// buffer-interface algorithms and the walk handlers on real pages.
#pragma once

#include "lib_vmm/cabstractvm.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmpagedir.h"
#include "lib_vmm/core/cvmmpagetable.h"
#include "lib_vmm/core/cvmmwalkhandlers.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace vmmtest {

/// Not a physical buffer (isPhysical is null), so walks end before logicalSize().
class cPagedVM : public cAbstractVM {
public:
    explicit cPagedVM(char unInit = '\0')
        : mRoot(0xFF000000, 0), mTable(0x00FFFF00, 0), mPage(0x000000FF, 0) {
        mRoot.setNextTranslator(&mTable);
        mTable.setNextTranslator(&mPage);
        for (cVMMPageBase* level :
             {static_cast<cVMMPageBase*>(&mRoot), static_cast<cVMMPageBase*>(&mTable),
              static_cast<cVMMPageBase*>(&mPage)})
            level->setUnInitializedValue(unInit);
    }
    ~cPagedVM() override { sigVMMRemoved(); }

    std::uint32_t logicalStartAddress() const override { return 0; }
    std::uint32_t logicalSize() const override { return UINT32_MAX; }
    const cVMMPhysical& findPhysical() const override { throw 1; }
    cVMMPhysical& findPhysical() override { throw 1; }
    cVMMLogical* isLogical() override { return nullptr; }
    const cVMMLogical* isLogical() const override { return nullptr; }
    void setByte(std::uint32_t address, char value) override {
        page(address).setByte(address, value);
        submitDataChanged(address, 1);
    }
    char getByte(std::uint32_t address) override {
        const cVMMPage* const p = mRoot.getPageRecursive(address);
        return p ? p->getByte(address) : mRoot.unInitializedValue();
    }
    bool isByteMapped(std::uint32_t address) const override {
        const cVMMPage* const p = mRoot.getPageRecursive(address);
        return p && p->isByteMapped(address);
    }
    void unmapByte(std::uint32_t address) override {
        if (cVMMPage* const p = mRoot.getPageRecursive(address)) {
            p->unmapByte(address);
            submitDataUnmaped(address, 1);
        }
    }
    cVMMPage* hasPage(std::uint32_t address) override { return mRoot.getPageRecursive(address); }
    void unmapPage(std::uint32_t address) override { mRoot.unmapPageRecursive(address); }
    void setBlock(std::uint32_t address, const char* data, std::uint32_t size) override {
        for (std::uint64_t a = address & ~0xFFull; a < std::uint64_t{address} + size; a += 256)
            page(static_cast<std::uint32_t>(a)).putBlockPart(address, data, size);
        submitDataChanged(address, size);
    }
    void getBlock(std::uint32_t address, char* data, std::uint32_t size) override {
        for (std::uint32_t i = 0; i < size; ++i)
            data[i] = getByte(address + i);
    }
    void getData(cVMMBlockRef&, std::uint32_t, std::uint32_t) override {
        ADD_FAILURE() << "getData is the physical buffer's";
    }
    bool foreachMappedBlockRecursive(cAbstractVMMHandler& handler, std::uint32_t from,
                                     std::uint64_t to, std::uint32_t offset) const override {
        cVMMPageBlockHandler blocks(handler, from, to, offset);
        return foreachMappedPage(blocks, from);
    }
    bool foreachMappedPage(cAbstractVMMHandler& handler, std::uint32_t from) const override {
        if (!mRoot.foreachMappedPageRecursive(handler, from))
            return false;
        handler.finish();
        return true;
    }
    void unmapAll() override {
        const cVMMNotifyLock lock(*this);
        mRoot.unmapAll();
    }

    cVMMPage& page(std::uint32_t address) { return *mRoot.mapPageRecursive(address).isPage(); }

private:
    // The walks of a const buffer hand out its pages, as those of the physical buffer do.
    mutable cVMMPageDir mRoot;
    cVMMPageDir mTable;
    cVMMPage mPage;
};

} // namespace vmmtest

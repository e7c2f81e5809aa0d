// The five memory models: each constructor sets the description and appends one translator
// per level, top first, then links them.
#include "lib_vmm/layout/cvmmmemorymodels.h"

#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmpagedir.h"
#include "lib_vmm/core/cvmmpagetable.h"
#include "lib_vmm/layout/cvmmpagedirindexed.h"

namespace {

/// A new translator of kind T for a level with this mask, at virtual address 0.
template <class T> kstd::tAutoPtr<cVMMPageBase> level(std::uint32_t mask) {
    return kstd::tAutoPtr<cVMMPageBase>(new T(mask, 0));
}

/// A new model of class M, handed out as the base.
template <class M> kstd::tAutoPtr<cVMMAbstractMemoryModel> newModel() {
    return kstd::tAutoPtr<cVMMAbstractMemoryModel>(new M);
}

} // namespace

cVMM16BitFast::cVMM16BitFast() {
    setDescription("This memory model uses one step address translation procedure. \nIt "
                   "provides an address space of 64k and uses pages of size 256 bytes.\n");
    addLevel(level<cVMMPageTable>(0x0000FF00));
    addLevel(level<cVMMPage>(0x000000FF));
    createIndex();
}

kstd::tAutoPtr<cVMMAbstractMemoryModel> cVMM16BitFast::create() const {
    return newModel<cVMM16BitFast>();
}

cVMM32Bit128k::cVMM32Bit128k() {
    setDescription("This memory model uses a three step address translation procedure. \nAll "
                   "pagetables are static tables and so it can require a lot of phyiscal "
                   "memory.\nThe page size is 128kB bytes.");
    addLevel(level<cVMMPageDir>(0xFF000000));
    addLevel(level<cVMMPageTable>(0x00FE0000));
    addLevel(level<cVMMPage>(0x0001FFFF));
    createIndex();
}

kstd::tAutoPtr<cVMMAbstractMemoryModel> cVMM32Bit128k::create() const {
    return newModel<cVMM32Bit128k>();
}

cVMM32BitCompact::cVMM32BitCompact() {
    setDescription("This memory model uses three a step address translation procedure. All "
                   "pagetables are static tables and so it can require a lot of phyiscal "
                   "memory. The page size is 4096 bytes.");
    addLevel(level<cVMMPageDir>(0xFF000000));
    addLevel(level<cVMMPageTable>(0x00FFF000));
    addLevel(level<cVMMPage>(0x00000FFF));
    createIndex();
}

kstd::tAutoPtr<cVMMAbstractMemoryModel> cVMM32BitCompact::create() const {
    return newModel<cVMM32BitCompact>();
}

cVMM32BitFast::cVMM32BitFast() {
    setDescription("This memory model uses a three step address translation procedure. \nAll "
                   "pagetables are static tables and so it can require a lot of phyiscal "
                   "memory.\nThe page size is 4096 bytes.");
    addLevel(level<cVMMPageDir>(0xFF000000));
    addLevel(level<cVMMPageTable>(0x00FFF000));
    addLevel(level<cVMMPage>(0x00000FFF));
    createIndex();
}

kstd::tAutoPtr<cVMMAbstractMemoryModel> cVMM32BitFast::create() const {
    return newModel<cVMM32BitFast>();
}

cVMM32BitSmall::cVMM32BitSmall() {
    setDescription("This memory model uses two a step address translation procedure. There "
                   "are one dynamic and one static pagetables. The page size is 4kbytes.");
    addLevel(level<cVMMPageDir>(0xFF000000));
    addLevel(level<cVMMPageDirIndexed>(0x00FFFF00));
    addLevel(level<cVMMPage>(0x000000FF));
    createIndex();
}

kstd::tAutoPtr<cVMMAbstractMemoryModel> cVMM32BitSmall::create() const {
    return newModel<cVMM32BitSmall>();
}

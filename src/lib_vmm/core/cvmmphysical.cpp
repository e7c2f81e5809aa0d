// The physical buffer: page lookup with a last-page cache, block writes that take one page
// directly and several through a page list, block reads by memcpy from page memory (whose
// unmapped bytes hold the uninitialised value), the walks over the translator tree, and the
// page memory hold.
#include "lib_vmm/core/cvmmphysical.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cstdexceptions.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmpagebase.h"
#include "lib_vmm/core/cvmmpagepool.h"
#include "lib_vmm/core/cvmmwalkhandlers.h"
#include "lib_vmm/cvmmexceptions.h"
#include "lib_vmm/layout/cvmmmemorymodels.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

constexpr const char* kSourceFile = "lib_vmm/core/cvmmphysical";
constexpr std::uint64_t kSpaceEnd = std::uint64_t{1} << 32;

} // namespace

cVMMPhysical::cVMMPhysical() : cVMMPhysical(0) {}

cVMMPhysical::cVMMPhysical(char unInitializedValue)
    : mModel(new cVMM32Bit128k), mUnInitialized(unInitializedValue) {
    adoptModel();
}

cVMMPhysical::cVMMPhysical(kstd::tAutoPtr<cVMMAbstractMemoryModel> model, char unInitializedValue)
    : mModel(model), mUnInitialized(unInitializedValue) {
    if (!mModel)
        kstd::cSTDExceptions::throwAssertionFailed("model != 0", kSourceFile, __LINE__);
    adoptModel();
}

cVMMPhysical::cVMMPhysical(const cVMMPhysical& other)
    : cAbstractVM(other), mModel(other.mModel->create()), mUnInitialized(other.mUnInitialized) {
    adoptModel();
    cAbstractVM::operator=(other);
}

cVMMPhysical& cVMMPhysical::operator=(const cVMMPhysical& other) {
    if (&other != this) {
        cVMMPhysical copy(other);
        swap(copy);
    }
    return *this;
}

cVMMPhysical::~cVMMPhysical() { sigVMMRemoved(); }

void cVMMPhysical::swap(cVMMPhysical& other) noexcept {
    mModel.swap(other.mModel);
    std::swap(miSpaceMask, other.miSpaceMask);
    std::swap(mpFirst, other.mpFirst);
    std::swap(mpLast, other.mpLast);
    std::swap(mUnInitialized, other.mUnInitialized);
    std::swap(miPageSize, other.miPageSize);
    std::swap(miPageSelect, other.miPageSelect);
    // The pools go with the pages that use them; the holds stay with the buffers.
    mPool.swap(other.mPool);
    mPool->setKeeping(miPageMemoryHolds > 0);
    other.mPool->setKeeping(other.miPageMemoryHolds > 0);
    mpLastPage = nullptr;
    other.mpLastPage = nullptr;
}

void cVMMPhysical::holdPageMemory() noexcept {
    if (miPageMemoryHolds++ == 0)
        mPool->setKeeping(true);
}

void cVMMPhysical::releasePageMemory() noexcept {
    assert(miPageMemoryHolds > 0 && "cVMMPhysical::releasePageMemory without hold");
    if (--miPageMemoryHolds == 0)
        mPool->setKeeping(false);
}

cVMMPageMemoryHold::cVMMPageMemoryHold(cVMMPhysical& vm) noexcept : mVm(vm) {
    mVm.holdPageMemory();
}

cVMMPageMemoryHold::~cVMMPageMemoryHold() { mVm.releasePageMemory(); }

void cVMMPhysical::adoptModel() {
    mpFirst = &mModel->firstTranslator();
    mpLast = &mModel->lastTranslator();
    miSpaceMask = 0;
    for (cVMMPageBase* t = mpFirst; t; t = t->getNextTranslator()) {
        t->setUnInitializedValue(mUnInitialized);
        miSpaceMask |= t->getAddrMask();
    }
    miPageSize = mpLast->getMaxSize();
    miPageSelect = miSpaceMask & ~mpLast->getAddrMask();
    if (cVMMPage* const prototype = mpLast->isPage()) {
        mPool = std::make_unique<cVMMPagePool>(prototype->getPageMemSize());
        prototype->setPagePool(mPool.get());
    } else {
        mPool = std::make_unique<cVMMPagePool>(0);
    }
}

cVMMPage* cVMMPhysical::findPageSlow(std::uint32_t address) const {
    cVMMPage* const page = mpFirst->getPageRecursive(address);
    if (page)
        cachePage(page);
    return page;
}

void cVMMPhysical::cachePage(cVMMPage* page) const noexcept {
    mpLastPage = page;
    miLastPageAddr = page->getVAddr();
}

cVMMPage* cVMMPhysical::getPage(std::uint32_t address) { return findPage(address); }

const cVMMPage* cVMMPhysical::getPage(std::uint32_t address) const { return findPage(address); }

cVMMPage& cVMMPhysical::mapPage(std::uint32_t address) {
    if (address > miSpaceMask)
        cVMMExceptions::throwUnmappableArea(address);
    if (cVMMPage* const cached = findPage(address))
        return *cached;
    cVMMPage* const page = mpFirst->mapPageRecursive(address).isPage();
    if (!page)
        cVMMExceptions::throwNoPageObject(address);
    cachePage(page);
    return *page;
}

kstd::tAutoPtr<kstd::tList<cVMMPage*>> cVMMPhysical::createAndMapPageList(std::uint32_t first,
                                                                          std::uint32_t last) {
    kstd::tAutoPtr<kstd::tList<cVMMPage*>> list(new kstd::tList<cVMMPage*>);
    // 64 bits: the page at the top of the space must not lead back to address 0.
    for (std::uint64_t a = first; a <= last;) {
        cVMMPage& page = mapPage(static_cast<std::uint32_t>(a));
        list->insert(list->end(), &page);
        a = std::uint64_t{page.getVAddr()} + miPageSize;
    }
    return list;
}

void cVMMPhysical::setByte(std::uint32_t address, char value) {
    mapPage(address).setByte(address, value);
    submitDataChanged(address, 1);
}

char cVMMPhysical::getByte(std::uint32_t address) {
    cVMMPage* const page = findPage(address);
    return page ? page->getByte(address) : mUnInitialized;
}

bool cVMMPhysical::isByteMapped(std::uint32_t address) const {
    const cVMMPage* const page = findPage(address);
    return page && page->isByteMapped(address);
}

void cVMMPhysical::unmapByte(std::uint32_t address) {
    cVMMPage* const page = findPage(address);
    if (!page)
        return;
    page->unmapByte(address);
    submitDataUnmaped(address, 1);
}

void cVMMPhysical::unmapPage(std::uint32_t address) {
    mpLastPage = nullptr;
    mpFirst->unmapPageRecursive(address);
}

void cVMMPhysical::checkWritable(std::uint32_t address, std::uint32_t size) const {
    const std::uint64_t last = std::uint64_t{address} + size - 1;
    if (last >= kSpaceEnd)
        kstd::cSTDExceptions::throwOutOfRange("cVMMPhysical", "setBlock",
                                              kstd::cSTDExceptions::Size, size, 0,
                                              static_cast<std::int64_t>(kSpaceEnd - address));
    if (last > miSpaceMask)
        cVMMExceptions::throwUnmappableArea(std::max<std::uint64_t>(address, miSpaceMask + 1ull));
}

void cVMMPhysical::setBlock(std::uint32_t address, const char* data, std::uint32_t size) {
    if (size != 0) {
        checkWritable(address, size);
        const std::uint32_t last = address + (size - 1);
        if ((address & miPageSelect) == (last & miPageSelect)) {
            mapPage(address).putBlockPart(address, data, size);
        } else {
            const kstd::tAutoPtr<kstd::tList<cVMMPage*>> pages =
                createAndMapPageList(address, last);
            for (cVMMPage* const page : *pages)
                page->putBlockPart(address, data, size);
        }
    }
    submitDataChanged(address, size);
}

void cVMMPhysical::replacePageWithBlock(std::uint32_t address, const char* data,
                                        std::uint32_t size) {
    cVMMPage* const page = getPage(address);
    if (!page)
        return setBlock(address, data, size);
    if (data == nullptr || size == 0 ||
        (address & miPageSelect) != ((address + (size - 1)) & miPageSelect) ||
        std::uint64_t{address} + size > std::uint64_t{page->getVAddr()} + page->getMaxSize()) {
        page->setUnmappedAll();
        return setBlock(address, data, size);
    }
    page->replaceWithBlockPart(address, data, size);
    submitDataChanged(address, size);
}

void cVMMPhysical::getBlock(std::uint32_t address, char* data, std::uint32_t size) {
    if (!data)
        return;
    const std::uint64_t end = std::uint64_t{address} + size;
    const std::uint64_t mappable = std::min<std::uint64_t>(end, std::uint64_t{miSpaceMask} + 1);
    std::uint64_t a = address;
    char* out = data;
    while (a < mappable) {
        const auto at = static_cast<std::uint32_t>(a);
        const std::uint32_t offset = at & mpLast->getAddrMask();
        const auto n =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(miPageSize - offset, mappable - a));
        const cVMMPage* const page = findPage(at);
        // Unmapped bytes of page memory hold the uninitialised value: one copy per page.
        if (page && page->isPhysical())
            page->getBlockPart(at, out, n);
        else
            std::memset(out, mUnInitialized, n);
        out += n;
        a += n;
    }
    if (a < end)
        std::memset(out, mUnInitialized, static_cast<std::size_t>(end - a));
}

void cVMMPhysical::getData(cVMMBlockRef& ref, std::uint32_t address, std::uint32_t size) {
    if (size == 0) {
        ref.clear();
        return;
    }
    const std::uint64_t last = std::uint64_t{address} + size - 1;
    cVMMBlockRef::ReferenceType type = cVMMBlockRef::rtAllocatedPageNotMapped;
    if (address / miPageSize == last / miPageSize) {
        // Above the space no page holds the range, whatever the lower address bits say.
        if (cVMMPage* const page = address <= miSpaceMask ? findPage(address) : nullptr) {
            page->getData(ref, address, size);
            return;
        }
    } else {
        type = size > miPageSize ? cVMMBlockRef::rtAllocatedDataExceedsPageSize
                                 : cVMMBlockRef::rtAllocatedDataNotPageAligned;
    }
    {
        kpi::cAbstractOut& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(&out.mutex());
        out.debugMessage(kSourceFile, __LINE__)
            << "// VMM We have to copy data: " << cVMMBlockRef::rt2String(type)
            << kpi::cAbstractOut::endl
            << kpi::cAbstractOut::clearDebugMessage();
    }
    cVMMBlockRef copy(size, address, type);
    getBlock(address, copy.data(), size);
    ref = copy;
}

bool cVMMPhysical::foreachMappedPage(cAbstractVMMHandler& handler, std::uint32_t from) const {
    if (!mpFirst->foreachMappedPageRecursive(handler, from))
        return false;
    handler.finish();
    return true;
}

bool cVMMPhysical::foreachMappedBlockRecursive(cAbstractVMMHandler& handler, std::uint32_t from,
                                               std::uint64_t to, std::uint32_t offset) const {
    cVMMPageBlockHandler blocks(handler, from, to, offset);
    return foreachMappedPage(blocks, from);
}

bool cVMMPhysical::foreachMappedByte(cAbstractVMMHandler& handler, std::uint32_t from) const {
    cVMMPageByteHandler bytes(handler, from);
    if (!foreachMappedBlock(bytes, from))
        return false;
    handler.finish();
    return true;
}

void cVMMPhysical::unmapAll() {
    {
        const cVMMNotifyLock lock(*this);
        mpLastPage = nullptr;
        for (cVMMPageBase* t = mpFirst; t; t = t->getNextTranslator())
            t->unmapAll();
    }
    submitDataUnmaped(0, 0);
}

cVMM::cVMM() : cVMMPhysical(kstd::tAutoPtr<cVMMAbstractMemoryModel>(new cVMM32BitFast), 0) {}

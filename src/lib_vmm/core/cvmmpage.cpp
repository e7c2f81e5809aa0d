// The page: memory on first write, byte and block access with the bitmap, the walks over
// written runs and the version counter with the process-wide page identity.
#include "lib_vmm/core/cvmmpage.h"

#include "kov_core/pi/cplatform.h"
#include "lib_vmm/cabstractvm.h"
#include "lib_vmm/core/cbitchainscan.h"
#include "lib_vmm/core/cvmmpagepool.h"
#include "lib_vmm/cvmmexceptions.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>

namespace {

/// Modification counts 0 .. 0xFFFFFF make versions; later modifications give version 0.
constexpr std::uint64_t cVersionCounts = 0x1000000;

/// The next page identity. Identities are never reused in a process, so a page made anew
/// cannot take an old page's version. Once all 2^32 - 1 are given out, pages get 0: their
/// version stays 0 and they always count as changed.
std::uint32_t nextIdentity() noexcept {
    static std::uint64_t last = 0;
    if (last == UINT32_MAX)
        return 0;
    return static_cast<std::uint32_t>(++last);
}

/// The part of [address, address + size) inside the page at vaddr of pageSize bytes: page
/// offset, skipped source bytes and length (0 when the block misses the page).
struct cBlockPart {
    std::uint32_t offset = 0;
    std::uint32_t skip = 0;
    std::uint32_t length = 0;
};

cBlockPart clipToPage(std::uint32_t vaddr, std::uint32_t pageSize, std::uint32_t address,
                      std::uint32_t size) noexcept {
    std::int64_t o = std::int64_t{address} - vaddr;
    std::int64_t skip = 0;
    if (o < 0) {
        skip = -o;
        o = 0;
    }
    std::int64_t n = std::int64_t{size} - skip;
    if (o + n > pageSize)
        n = pageSize - o;
    if (o >= pageSize || n <= 0)
        return {};
    return {static_cast<std::uint32_t>(o), static_cast<std::uint32_t>(skip),
            static_cast<std::uint32_t>(n)};
}

} // namespace

cVMMPage::cVMMPage(std::uint32_t mask, std::uint32_t vaddr)
    : cVMMPageBase(mask, vaddr, 0), miIdentity(nextIdentity()) {
    setPageModified();
}

cVMMPage::~cVMMPage() { unmapPhysical(); }

std::uint32_t cVMMPage::processTag() noexcept {
    static const std::uint32_t tag = (kpi::cPlatform::pid() & 0xFFu) << 24;
    return tag;
}

void cVMMPage::advanceVersion(std::uint64_t n) noexcept {
    if (n == 0)
        return;
    if (miIdentity == 0 || miModCount >= cVersionCounts || n > cVersionCounts - miModCount) {
        miModCount = static_cast<std::uint32_t>(cVersionCounts);
        miVersion = 0;
        return;
    }
    const std::uint64_t last = miModCount + n - 1;
    miVersion = (std::uint64_t{miIdentity} << 32) | processTag() | (last & 0xFFFFFF);
    miModCount = static_cast<std::uint32_t>(miModCount + n);
}

const cVMMPageBase* cVMMPage::getPageObject(std::uint32_t) const { return nullptr; }

cVMMPageBase* cVMMPage::getPageObject(std::uint32_t) { return nullptr; }

void cVMMPage::unmapAll() { unmapPhysical(); }

void cVMMPage::unmapPageRecursive(std::uint32_t) { unmapPhysical(); }

bool cVMMPage::foreachMappedPageRecursive(cAbstractVMMHandler& handler, std::uint32_t) {
    return handler.handlePage(*this);
}

kstd::tAutoPtr<cVMMPageBase> cVMMPage::createObject(std::uint32_t vaddr) {
    auto* const page = new cVMMPage(getAddrMask(), vaddr);
    kstd::tAutoPtr<cVMMPageBase> owned(page);
    page->setUnInitializedValue(unInitializedValue());
    page->mpPool = mpPool;
    return owned;
}

void cVMMPage::addPageBase(kstd::tAutoPtr<cVMMPageBase> child) {
    child.reset();
    cVMMExceptions::throwPageTakesNoChildren();
}

void cVMMPage::setPagePool(cVMMPagePool* pool) noexcept {
    assert((!pool || pool->memSize() == getPageMemSize()) && "page pool of another page size");
    mpPool = pool;
}

void cVMMPage::allocateMemory() {
    mpMemory = mpPool ? mpPool->takeBlock() : new char[getPageMemSize()];
}

void cVMMPage::mapPhysical() {
    if (mpMemory)
        return;
    allocateMemory();
    writeWhole(0, nullptr, 0);
    setPageModified();
}

void cVMMPage::unmapPhysical() noexcept {
    if (!mpMemory)
        return;
    if (mpPool)
        mpPool->giveBlock(mpMemory);
    else
        delete[] mpMemory;
    mpMemory = nullptr;
    setPageModified();
}

namespace {

/// The bitmap bytes of the bit range [first, first + count) and the masks of its first and
/// last byte (MSB first); count > 0.
struct cBitRange {
    cBitRange(std::uint32_t first, std::uint32_t count) noexcept
        : lo(first >> 3), hi((first + count - 1) >> 3),
          head(static_cast<unsigned char>(0xFFu >> (first & 7))),
          tail(static_cast<unsigned char>(0xFFu << (7 - ((first + count - 1) & 7)))) {}

    std::uint32_t lo;
    std::uint32_t hi;
    unsigned char head;
    unsigned char tail;
};

} // namespace

void cVMMPage::setBits(std::uint32_t first, std::uint32_t count) noexcept {
    auto* const bm = reinterpret_cast<unsigned char*>(getPageBitmap());
    const cBitRange r(first, count);
    if (r.lo == r.hi) {
        bm[r.lo] |= r.head & r.tail;
        return;
    }
    bm[r.lo] |= r.head;
    std::memset(bm + r.lo + 1, 0xFF, r.hi - r.lo - 1);
    bm[r.hi] |= r.tail;
}

void cVMMPage::clearBits(std::uint32_t first, std::uint32_t count) noexcept {
    auto* const bm = reinterpret_cast<unsigned char*>(getPageBitmap());
    const cBitRange r(first, count);
    if (r.lo == r.hi) {
        bm[r.lo] &= static_cast<unsigned char>(~(r.head & r.tail));
        return;
    }
    bm[r.lo] &= static_cast<unsigned char>(~r.head);
    std::memset(bm + r.lo + 1, 0, r.hi - r.lo - 1);
    bm[r.hi] &= static_cast<unsigned char>(~r.tail);
}

void cVMMPage::fillTo(std::uint32_t end) const noexcept {
    std::memset(mpMemory + miFilled, static_cast<unsigned char>(unInitializedValue()),
                end - miFilled);
    miFilled = end;
}

void cVMMPage::prepareWrite(std::uint32_t first, std::uint32_t end) noexcept {
    if (first > miFilled)
        fillTo(first);
    if (end > miFilled)
        miFilled = end;
}

void cVMMPage::writeWhole(std::uint32_t first, const char* src, std::uint32_t count) noexcept {
    char* const memory = mpMemory;
    auto* const bm = reinterpret_cast<unsigned char*>(getPageBitmap());
    const auto blank = static_cast<unsigned char>(unInitializedValue());
    // The bytes behind the block are filled only when they are looked at.
    std::memset(memory, blank, first);
    miFilled = first + count;
    if (count == 0) {
        std::memset(bm, 0, getPageBitmapSize());
        return;
    }
    std::memcpy(memory + first, src, count);
    // Each bitmap byte is written once: clear, the range's head, full bytes, its tail, clear.
    const cBitRange r(first, count);
    std::memset(bm, 0, r.lo);
    if (r.lo == r.hi) {
        bm[r.lo] = r.head & r.tail;
    } else {
        bm[r.lo] = r.head;
        std::memset(bm + r.lo + 1, 0xFF, r.hi - r.lo - 1);
        bm[r.hi] = r.tail;
    }
    std::memset(bm + r.hi + 1, 0, getPageBitmapSize() - r.hi - 1);
}

void cVMMPage::setByte(std::uint32_t address, char value) {
    mapPhysical();
    const std::uint32_t o = offset(address);
    prepareWrite(o, o + 1);
    mpMemory[o] = value;
    notifyByteMapped(address);
}

void cVMMPage::notifyByteMapped(std::uint32_t address) {
    setPageModified();
    mapPhysical();
    const std::uint32_t o = offset(address);
    if (o >= miFilled)
        fillTo(o + 1); // a mapped byte lies before the fill mark
    getPageBitmap()[o >> 3] |= static_cast<char>(0x80u >> (o & 7));
}

char cVMMPage::getByte(std::uint32_t address) const noexcept {
    const std::uint32_t o = offset(address);
    return mpMemory && o < miFilled ? mpMemory[o] : unInitializedValue();
}

bool cVMMPage::isByteMapped(std::uint32_t address) const noexcept {
    if (!mpMemory)
        return false;
    const std::uint32_t o = offset(address);
    return (static_cast<unsigned char>(getPageBitmap()[o >> 3]) & (0x80u >> (o & 7))) != 0;
}

void cVMMPage::unmapByte(std::uint32_t address) {
    setPageModified();
    if (!mpMemory)
        return;
    setByte(address, unInitializedValue());
    const std::uint32_t o = offset(address);
    getPageBitmap()[o >> 3] &= static_cast<char>(~(0x80u >> (o & 7)));
}

void cVMMPage::unmapBlockPart(std::uint32_t address, std::uint64_t size) {
    const std::uint64_t a = std::max<std::uint64_t>(address, getVAddr());
    const std::uint64_t e = std::min(std::uint64_t{address} + size, regionEnd());
    if (e <= a)
        return;
    const auto o = static_cast<std::uint32_t>(a - getVAddr());
    const auto n = static_cast<std::uint32_t>(e - a);
    // unmapByte marks once, and with memory once more through its setByte.
    advanceVersion(std::uint64_t{n} * (mpMemory ? 2 : 1));
    if (!mpMemory)
        return;
    // Bytes behind the fill mark read as the uninitialised value already.
    if (o < miFilled)
        std::memset(mpMemory + o, static_cast<unsigned char>(unInitializedValue()),
                    std::min(n, miFilled - o));
    clearBits(o, n);
}

void cVMMPage::setUnmappedAll() {
    setPageModified();
    if (mpMemory)
        writeWhole(0, nullptr, 0);
}

void cVMMPage::replaceWithBlockPart(std::uint32_t address, const char* src, std::uint32_t size) {
    const cBlockPart part = src != nullptr ? clipToPage(getVAddr(), getMaxSize(), address, size)
                                           : cBlockPart{};
    if (part.length == 0) {
        setUnmappedAll();
        putBlockPart(address, src, size);
        return;
    }
    setPageModified(); // the unmapping
    setPageModified(); // the block
    if (!mpMemory) {
        allocateMemory();
        setPageModified();
    }
    writeWhole(part.offset, src + part.skip, part.length);
}

void cVMMPage::putBlockPart(std::uint32_t address, const char* src, std::uint32_t size) {
    if (!src)
        return;
    setPageModified();
    const cBlockPart part = clipToPage(getVAddr(), getMaxSize(), address, size);
    if (part.length == 0) {
        std::fputs("cVMMPage::putBlockPart(...): Invalid Destination for this Block!\n", stderr);
        return;
    }
    if (!mpMemory) {
        // New memory is written once: the block, and the uninitialised value around it.
        allocateMemory();
        setPageModified();
        writeWhole(part.offset, src + part.skip, part.length);
        return;
    }
    prepareWrite(part.offset, part.offset + part.length);
    std::memcpy(mpMemory + part.offset, src + part.skip, part.length);
    setBits(part.offset, part.length);
}

void cVMMPage::getBlockPart(std::uint32_t address, char* dest, std::uint32_t size) const {
    if (!dest)
        return;
    const cBlockPart part = clipToPage(getVAddr(), getMaxSize(), address, size);
    if (part.length == 0) {
        std::fputs("cVMMPage::getBlockPart(...): Invalid Destination for this Block!\n", stderr);
        return;
    }
    if (!mpMemory)
        return;
    // Behind the fill mark the bytes read as the uninitialised value.
    const std::uint32_t have =
        part.offset < miFilled ? std::min(part.length, miFilled - part.offset) : 0;
    std::memcpy(dest + part.skip, mpMemory + part.offset, have);
    std::memset(dest + part.skip + have, static_cast<unsigned char>(unInitializedValue()),
                part.length - have);
}

void cVMMPage::getData(cVMMBlockRef& ref, std::uint32_t address, std::uint32_t size) {
    assert(std::uint64_t{address} + size <= regionEnd() && address >= getVAddr() &&
           "cVMMPage::getData: range outside the page");
    if (size == 0) {
        ref.clear();
        return;
    }
    if (mpMemory) {
        completeFill(); // the share shows the memory as it is
        ref = cVMMBlockRef(mpMemory + (address - getVAddr()), size, address);
        return;
    }
    ref = cVMMBlockRef(size, address, cVMMBlockRef::rtAllocatedPageNotMapped);
    std::memset(ref.data(), static_cast<unsigned char>(unInitializedValue()), size);
}

bool cVMMPage::isInPage(std::uint32_t first, std::uint32_t last) const noexcept {
    if (first >= regionEnd())
        return false;
    return first >= getVAddr() || last >= getVAddr();
}

bool cVMMPage::foreachBlockInPageFast(cAbstractVMMHandler& handler, std::uint32_t start) {
    return foreachBlockInPageFast(handler, start, regionEnd(), 0);
}

bool cVMMPage::foreachBlockInPageFast(cAbstractVMMHandler& handler, std::uint32_t start,
                                      std::uint64_t end, std::uint32_t offset) {
    if (!mpMemory)
        return true;
    const std::uint64_t v = getVAddr();
    char* const data = mpMemory;
    bool goOn = true;
    vmmbits::scanChains(
        getPageBitmap(), getPageBitmapSize(), [&](std::uint32_t first, std::uint32_t count) {
            std::uint64_t a = v + first;
            std::uint64_t e = a + count;
            if (e <= start)
                return true;
            a = std::max<std::uint64_t>(a, start);
            // Bytes at or past the end stop the walk; a run that ends
            // exactly at the end is still a whole run of the range.
            const bool pastEnd = e > end;
            if (pastEnd) {
                goOn = false;
                if (a >= end)
                    return false;
                e = end;
            }
            goOn = handler.handleBlock(*this, static_cast<std::uint32_t>(a - offset),
                                       static_cast<std::uint32_t>(e - a), data + (a - v)) &&
                   !pastEnd;
            return goOn;
        });
    return goOn;
}

bool cVMMPage::foreachBlockInPageSlow(cAbstractVMMHandler& handler, std::uint32_t start) {
    if (start >= regionEnd())
        return true;
    const std::uint32_t size = getMaxSize();
    std::uint32_t o = start > getVAddr() ? start - getVAddr() : 0;
    while (o < size) {
        if (!isByteMapped(getVAddr() + o)) {
            ++o;
            continue;
        }
        const std::uint32_t first = o;
        while (o < size && isByteMapped(getVAddr() + o))
            ++o;
        if (!handler.handleBlock(*this, getVAddr() + first, o - first, mpMemory + first))
            return false;
    }
    return true;
}

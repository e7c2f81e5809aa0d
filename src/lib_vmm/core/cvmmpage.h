// cVMMPage: one page of a physical buffer, the leaf of the translator tree: its bytes, the
// bitmap of written bytes and the page version.
#pragma once

#include "lib_vmm/core/cvmmpagebase.h"

#include <cstdint>
#include <memory>

class cVMMBlockRef;
class cVMMPagePool;

/// A page of getMaxSize() bytes at getVAddr(). Owns its page memory: null until the first
/// write, then one allocation of the data (page size bytes) followed by the bitmap (one bit
/// per byte, bit of offset o in byte o >> 3 at value 0x80 >> (o & 7), set for a mapped
/// byte). Invariant: the data of an unmapped byte equals the uninitialised value, so whole
/// pages can be copied and compared. Memory is filled once: the data bytes behind the last
/// one written (the fill mark) hold nothing yet and are never mapped; they read as the
/// uninitialised value and get it when the memory is handed out whole (getPageBuffer), so
/// a page written from its start is not filled before it is overwritten. Operations taking
/// an address use only the bits under the page mask, except the block parts, which clip
/// [address, address + size) to the page. Every modification advances the page version
/// (setPageModified). Memory comes from and goes back to the page pool when the page has
/// one (see setPagePool).
class cVMMPage : public cVMMPageBase {
public:
    /// No memory, uninitialised value 0 (the creator sets it); a fresh identity; marks the
    /// page modified once.
    cVMMPage(std::uint32_t mask, std::uint32_t vaddr);
    ~cVMMPage() override;

    /// Null: a page has no children.
    [[nodiscard]] const cVMMPageBase* getPageObject(std::uint32_t address) const override;
    [[nodiscard]] cVMMPageBase* getPageObject(std::uint32_t address) override;
    [[nodiscard]] const cVMMPage* isPage() const override { return this; }
    [[nodiscard]] cVMMPage* isPage() override { return this; }
    /// Both free the page memory (unmapPhysical).
    void unmapAll() override;
    void unmapPageRecursive(std::uint32_t address) override;
    /// handler.handlePage(*this); the parent has filtered by start.
    bool foreachMappedPageRecursive(cAbstractVMMHandler& handler, std::uint32_t start) override;

    // Memory.

    /// Whether page memory is allocated.
    [[nodiscard]] bool isPhysical() const noexcept { return mpMemory != nullptr; }
    /// Allocates the memory when there is none: data filled with the uninitialised value,
    /// bitmap clear; marks the page modified.
    void mapPhysical();
    /// Frees the memory (to the page pool, if any) when there is some; marks the page
    /// modified.
    void unmapPhysical() noexcept;
    /// The pool from which this page, and every page made from it by createObject, takes its
    /// memory and to which it returns it; not owned, null (the start) for plain allocation.
    /// The pool's block size must be getPageMemSize() and it must outlive those pages.
    void setPagePool(cVMMPagePool* pool) noexcept;
    /// ceil(page size / 8).
    [[nodiscard]] std::uint32_t getPageBitmapSize() const noexcept {
        return getMaxSize() / 8 + (getMaxSize() % 8 != 0 ? 1 : 0);
    }
    /// Page size + bitmap size.
    [[nodiscard]] std::uint32_t getPageMemSize() const noexcept {
        return getMaxSize() + getPageBitmapSize();
    }
    /// The page memory (data first), null when none; the data behind the fill mark get the
    /// uninitialised value first (once).
    [[nodiscard]] char* getPageBuffer() noexcept {
        completeFill();
        return mpMemory;
    }
    [[nodiscard]] const char* getPageBuffer() const noexcept {
        completeFill();
        return mpMemory;
    }
    /// The bitmap; only while memory is allocated (call mapPhysical first).
    [[nodiscard]] char* getPageBitmap() noexcept { return mpMemory + getMaxSize(); }
    [[nodiscard]] const char* getPageBitmap() const noexcept { return mpMemory + getMaxSize(); }
    /// Swapping pages out is not implemented: always false, swap and unswap do nothing.
    [[nodiscard]] bool isSwapped() const noexcept { return mbSwapped; }
    void swap() noexcept {}
    void unswap() noexcept {}

    // Bytes.

    /// Allocates memory if none, stores the value and maps the byte.
    void setByte(std::uint32_t address, char value);
    /// The stored byte, or the uninitialised value without memory.
    [[nodiscard]] char getByte(std::uint32_t address) const noexcept;
    [[nodiscard]] bool isByteMapped(std::uint32_t address) const noexcept;
    /// Marks the page modified; with memory the byte reads as the uninitialised value and its
    /// bit is cleared (the memory stays).
    void unmapByte(std::uint32_t address);
    /// Same effect on versions and contents as unmapByte on each address of
    /// [address, address + size) that lies in this page, in O(part) without a call per byte.
    void unmapBlockPart(std::uint32_t address, std::uint64_t size);
    /// Marks the page modified; with memory every byte becomes unmapped (memory stays).
    void setUnmappedAll();
    /// Same as setUnmappedAll, then putBlockPart of [address, address + size) from src, in
    /// one pass over the page memory: bytes the block writes are not cleared first.
    void replaceWithBlockPart(std::uint32_t address, const char* src, std::uint32_t size);

    // Blocks.

    /// Writes the part of [address, address + size) from src that lies in this page. A null
    /// src does nothing; a block that does not reach into the page writes "cVMMPage::
    /// putBlockPart(...): Invalid Destination for this Block!" to the standard error stream
    /// and changes only the version. A page without memory gets it here, and only the bytes
    /// the block leaves out are filled with the uninitialised value (one pass over memory).
    void putBlockPart(std::uint32_t address, const char* src, std::uint32_t size);
    /// Reads the part of the block that lies in this page into the matching place of dest.
    /// A null dest or a page without memory copies nothing; a block that does not reach into
    /// the page writes the getBlockPart line to the standard error stream.
    void getBlockPart(std::uint32_t address, char* dest, std::uint32_t size) const;
    /// Fills ref for [address, address + size), which must lie inside this page: a share of
    /// the page memory (rtShared), or, for a page without memory, an owned copy filled with
    /// the uninitialised value (rtAllocatedPageNotMapped), never a pointer into no memory.
    /// Size 0 clears ref.
    void getData(cVMMBlockRef& ref, std::uint32_t address, std::uint32_t size);
    /// For first <= last: whether [first, last] meets the page.
    [[nodiscard]] bool isInPage(std::uint32_t first, std::uint32_t last) const noexcept;

    // Walks over the mapped bytes (handler.handleBlock with this page, address, size and a
    // pointer into the page data).

    /// foreachBlockInPageFast(handler, start, end of page, 0).
    bool foreachBlockInPageFast(cAbstractVMMHandler& handler, std::uint32_t start);
    /// Reports every maximal run of mapped bytes clipped to [start, end), ascending, with
    /// the address lowered by offset. False when the handler returned false or a mapped byte
    /// lies at or beyond end (the walk over later pages can stop); true otherwise. Cost:
    /// O(page size / 64 + runs).
    bool foreachBlockInPageFast(cAbstractVMMHandler& handler, std::uint32_t start,
                                std::uint64_t end, std::uint32_t offset);
    /// The runs from start to the end of the page found byte by byte, absolute addresses;
    /// false as soon as the handler returns false.
    bool foreachBlockInPageSlow(cAbstractVMMHandler& handler, std::uint32_t start);

    // Versions.

    /// The page version: (identity << 32) | process tag | modification count, 0 when
    /// exhausted or without version.
    [[nodiscard]] std::uint64_t version64() const noexcept { return miVersion; }
    /// Sets the version and resets the modification count.
    void setVersion64(std::uint64_t version) noexcept {
        miVersion = version;
        miModCount = 0;
    }
    /// The version becomes the CRC-16 of the page memory, 0 without memory. Defined with
    /// the version lists (cvmmversion.cpp).
    void setVersionCRC16();
    /// Advances the version; past count 0xFFFFFF the version stays 0.
    void setPageModified() noexcept { advanceVersion(1); }
    /// The 32-bit identity of this page: unique in the process, never reused.
    [[nodiscard]] std::uint32_t identity() const noexcept { return miIdentity; }
    /// Bits 24 to 31 of every version made in this process: the low 8 bits of the process id.
    [[nodiscard]] static std::uint32_t processTag() noexcept;

protected:
    [[nodiscard]] kstd::tAutoPtr<cVMMPageBase> createObject(std::uint32_t vaddr) override;
    /// Pages take no children: cVMMExceptions::throwPageTakesNoChildren; child is deleted.
    void addPageBase(kstd::tAutoPtr<cVMMPageBase> child) override;
    /// Marks the page modified, allocates memory if none and sets the byte's bit.
    void notifyByteMapped(std::uint32_t address);

private:
    /// Takes memory without initialising it: the caller writes every byte of data and bitmap.
    void allocateMemory();
    /// The effect of n calls of setPageModified.
    void advanceVersion(std::uint64_t n) noexcept;
    [[nodiscard]] std::uint32_t offset(std::uint32_t address) const noexcept {
        return address & getAddrMask();
    }
    /// Writes the page memory in one pass: count bytes from src at offset first (inside the
    /// page), the uninitialised value before them, the bitmap marking exactly those bytes;
    /// the fill mark goes behind them. Memory must be allocated; src may be null when count
    /// is 0.
    void writeWhole(std::uint32_t first, const char* src, std::uint32_t count) noexcept;
    /// Before data bytes [first, end) are written: fills the bytes between the fill mark and
    /// first and moves the mark to end when it lies before.
    void prepareWrite(std::uint32_t first, std::uint32_t end) noexcept;
    /// Gives the data behind the fill mark the uninitialised value.
    void completeFill() const noexcept {
        if (mpMemory && miFilled != getMaxSize())
            fillTo(getMaxSize());
    }
    /// Fills the data from the fill mark up to end (beyond the mark) and moves it there.
    void fillTo(std::uint32_t end) const noexcept;
    /// Sets (or clears) the bits of offsets [first, first + count); count > 0.
    void setBits(std::uint32_t first, std::uint32_t count) noexcept;
    void clearBits(std::uint32_t first, std::uint32_t count) noexcept;

    /// Owned: from the pool's takeBlock (back through giveBlock) or, without a pool, new[].
    char* mpMemory = nullptr;
    /// The fill mark: data bytes [0, miFilled) hold their values; every mapped byte lies
    /// before it. Filling the rest changes no value the page shows.
    mutable std::uint32_t miFilled = 0;
    cVMMPagePool* mpPool = nullptr;
    bool mbSwapped = false;
    std::uint64_t miVersion = 0;
    std::uint32_t miModCount = 0;
    std::uint32_t miIdentity;
};

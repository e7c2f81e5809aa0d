// cVMMPhysical, the buffer that stores bytes in pages found through a memory model's
// translator tree, cVMM, the physical buffer with the 32-bit fast model, and the hold on a
// buffer's page memory. Tuned for block copies (whole page runs with memcpy) and byte loops
// (a last-page cache).
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tlist.h"
#include "lib_vmm/cabstractvm.h"
#include "lib_vmm/layout/cvmmabstractmemorymodel.h"

#include <cstdint>
#include <memory>

class cVMMPageBase;
class cVMMPagePool;

/// A sparse byte-addressed buffer: pages come into being on the first write and read as the
/// uninitialised value until then and after unmapping. Owns its memory model and through it
/// every page. Invariants: the address-space mask is the OR of the model's level masks; the
/// last-page cache is null or a live page of this buffer (every call that deletes pages
/// clears it). Page pointers and references handed out stay valid until the page is
/// unmapped (unmapPage, unmapAll), the buffer is assigned, swapped or destroyed.
class cVMMPhysical : public cAbstractVM {
public:
    /// Model cVMM32Bit128k, uninitialised value 0.
    cVMMPhysical();
    /// Model cVMM32Bit128k and the given uninitialised value.
    explicit cVMMPhysical(char unInitializedValue);
    /// Takes over model (which must not be null) with the given uninitialised value.
    cVMMPhysical(kstd::tAutoPtr<cVMMAbstractMemoryModel> model, char unInitializedValue);
    /// Same model class and uninitialised value, the mapped bytes of other; new page
    /// versions.
    cVMMPhysical(const cVMMPhysical& other);
    /// Becomes a copy of other; the signals, their connections, the notify counter and the
    /// UI data stay with this buffer, and none of its signals is emitted. Strong guarantee.
    cVMMPhysical& operator=(const cVMMPhysical& other);
    /// Emits sigVMMRemoved, then deletes the model with all pages.
    ~cVMMPhysical() override;

    /// Exchanges model, pages, address-space mask and uninitialised value; signals,
    /// connections, notify counter, UI data and page memory holds stay.
    void swap(cVMMPhysical& other) noexcept;

    /// Page memory holds (see cVMMPageMemoryHold): while at least one is raised, memory of
    /// deleted pages is kept for the next pages that get memory; the last release frees
    /// what is left.
    void holdPageMemory() noexcept;
    void releasePageMemory() noexcept;
    /// The spare page memory of this buffer's pages.
    [[nodiscard]] const cVMMPagePool& pagePool() const noexcept { return *mPool; }

    [[nodiscard]] char unInitializedValue() const noexcept { return mUnInitialized; }
    [[nodiscard]] const cVMMAbstractMemoryModel& memoryModel() const noexcept { return *mModel; }
    /// Always 32.
    [[nodiscard]] std::uint32_t maxAddressSpaceBits() const noexcept { return 32; }
    /// Always 0xFFFFFFFF.
    [[nodiscard]] std::uint32_t maxAddressSpaceEnd() const noexcept { return 0xFFFFFFFFu; }
    /// The page size of the model in bytes.
    [[nodiscard]] std::uint32_t pageSize() const noexcept { return miPageSize; }

    /// The page holding the address, or null; creates nothing. Only the address bits under
    /// the level masks count.
    [[nodiscard]] cVMMPage* getPage(std::uint32_t address);
    [[nodiscard]] const cVMMPage* getPage(std::uint32_t address) const;
    /// The page holding the address, created without memory when missing. An address above
    /// the address-space mask: cVMMExceptions::throwUnmappableArea ("Unable to map address
    /// <address> (Unmappable area!)").
    cVMMPage& mapPage(std::uint32_t address);

    std::uint32_t logicalStartAddress() const override { return 0; }
    /// The address-space mask: 0xFFFF or 0xFFFFFFFF.
    std::uint32_t logicalSize() const override { return miSpaceMask; }
    cVMMPhysical* isPhysical() override { return this; }
    const cVMMPhysical* isPhysical() const override { return this; }
    const cVMMPhysical& findPhysical() const override { return *this; }
    cVMMPhysical& findPhysical() override { return *this; }
    cVMMLogical* isLogical() override { return nullptr; }
    const cVMMLogical* isLogical() const override { return nullptr; }

    void setByte(std::uint32_t address, char value) override;
    char getByte(std::uint32_t address) override;
    bool isByteMapped(std::uint32_t address) const override;
    /// Unmaps the byte and signals (address, 1) when its page exists; else nothing.
    void unmapByte(std::uint32_t address) override;
    cVMMPage* hasPage(std::uint32_t address) override { return getPage(address); }
    /// Deletes the page holding the address (with its memory); no signal.
    void unmapPage(std::uint32_t address) override;
    /// Maps and stores the bytes, then signals (address, size), also for size 0 (which maps
    /// nothing). Nothing is mapped or written when the block fails: one running past
    /// 0xFFFFFFFF raises kstd::cOutOfRangeException, one reaching above the address space the
    /// unmappable-area kstd::cBugException.
    void setBlock(std::uint32_t address, const char* data, std::uint32_t size) override;
    /// setUnmappedAll of the page holding address when it exists, then setBlock; a block
    /// inside that page costs one pass over the page memory.
    void replacePageWithBlock(std::uint32_t address, const char* data, std::uint32_t size);
    /// Stored bytes where mapped, the uninitialised value elsewhere, also above the address
    /// space and past 0xFFFFFFFF. Cost: O(size), a memcpy or memset per page.
    void getBlock(std::uint32_t address, char* data, std::uint32_t size) override;
    /// A share of page memory when the range lies in one page that has memory; an owned copy
    /// otherwise, its type saying why (rtAllocatedPageNotMapped also for a page without
    /// memory, whose copy holds the uninitialised value).
    void getData(cVMMBlockRef& ref, std::uint32_t address, std::uint32_t size) override;
    bool foreachMappedBlockRecursive(cAbstractVMMHandler& handler, std::uint32_t from,
                                     std::uint64_t to, std::uint32_t offset) const override;
    bool foreachMappedPage(cAbstractVMMHandler& handler, std::uint32_t from) const override;
    /// handler.handleByte for every mapped byte from the address upward, ascending; finish()
    /// after a complete walk. False when the handler stopped it.
    bool foreachMappedByte(cAbstractVMMHandler& handler, std::uint32_t from) const;
    /// Deletes every page and translator below the root under a notify lock, then signals
    /// an unmap of (0, 0).
    void unmapAll() override;

protected:
    /// The root translator.
    [[nodiscard]] cVMMPageBase& firstAddressTranslator() const noexcept { return *mpFirst; }
    /// The pages meeting [first, last], ascending, each created when missing; none past the
    /// top of the space. Same failures as mapPage; pages mapped before one stay.
    virtual kstd::tAutoPtr<kstd::tList<cVMMPage*>> createAndMapPageList(std::uint32_t first,
                                                                        std::uint32_t last);

private:
    void adoptModel();
    /// The cached page when it holds the address (inline: byte loops hit it), else a lookup
    /// that updates the cache.
    cVMMPage* findPage(std::uint32_t address) const {
        if (mpLastPage && miLastPageAddr == (address & miPageSelect))
            return mpLastPage;
        return findPageSlow(address);
    }
    cVMMPage* findPageSlow(std::uint32_t address) const;
    void cachePage(cVMMPage* page) const noexcept;
    /// Raises the failures of setBlock for [address, address + size) before anything is
    /// mapped.
    void checkWritable(std::uint32_t address, std::uint32_t size) const;

    /// Spare page memory of the model's pages; declared first so that it outlives them.
    std::unique_ptr<cVMMPagePool> mPool;
    std::uint32_t miPageMemoryHolds = 0;
    kstd::tAutoPtr<cVMMAbstractMemoryModel> mModel;
    std::uint32_t miSpaceMask = 0;
    cVMMPageBase* mpFirst = nullptr;
    cVMMPageBase* mpLast = nullptr;
    char mUnInitialized = 0;
    std::uint32_t miPageSize = 0;
    /// The address bits that select a page: the space mask without the page offset bits.
    std::uint32_t miPageSelect = 0;
    /// The page found last (not owned) and its address.
    mutable cVMMPage* mpLastPage = nullptr;
    mutable std::uint32_t miLastPageAddr = 0;
};

/// The default buffer: model cVMM32BitFast (4096-byte pages), uninitialised value 0.
class cVMM : public cVMMPhysical {
public:
    cVMM();
};

/// Holds the page memory of a buffer for its lifetime: memory the buffer's pages free
/// meanwhile serves its next new pages, and what is left over is freed at the end (holds
/// nest). Use it around an operation that empties a buffer and writes it again (a copy into
/// it, a reload). The buffer must outlive the hold; it may be swapped or assigned meanwhile.
class cVMMPageMemoryHold {
public:
    explicit cVMMPageMemoryHold(cVMMPhysical& vm) noexcept;
    cVMMPageMemoryHold(const cVMMPageMemoryHold&) = delete;
    cVMMPageMemoryHold& operator=(const cVMMPageMemoryHold&) = delete;
    ~cVMMPageMemoryHold();

private:
    cVMMPhysical& mVm;
};

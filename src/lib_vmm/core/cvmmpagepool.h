// cVMMPagePool: the spare page memory of one physical buffer. While an operation holds the
// pool, pages that lose their memory (unmapAll, unmapPage) leave it here and the next pages
// to get memory take it back, so emptying and refilling a buffer does not go back to the
// system allocator for every page (and its fresh memory does not fault in page by page). The
// memory of a large buffer comes from slabs (cVMMPageSlabs) once its pages fill one.
#pragma once

#include "lib_vmm/core/cvmmpageslabs.h"

#include <cstddef>
#include <cstdint>
#include <memory>

/// Spare blocks of one size (a page's data and bitmap), kept only while keeping is on. Owns
/// the spare blocks, linked through their first bytes, so keeping one never allocates, and
/// the slabs. Blocks handed out have unspecified contents: the taker initialises every byte.
/// Invariant: no spare block and no empty slab while keeping is off.
class cVMMPagePool {
public:
    /// A pool for blocks of memSize bytes.
    explicit cVMMPagePool(std::uint32_t memSize) noexcept : miMemSize(memSize), mSlabs(memSize) {}
    cVMMPagePool(const cVMMPagePool&) = delete;
    cVMMPagePool& operator=(const cVMMPagePool&) = delete;
    /// Frees the spare blocks.
    ~cVMMPagePool();

    /// The size of every block of this pool in bytes.
    [[nodiscard]] std::uint32_t memSize() const noexcept { return miMemSize; }
    /// A spare block when there is one, else a new allocation (which may throw
    /// std::bad_alloc). Contents unspecified. O(1).
    [[nodiscard]] std::unique_ptr<char[]> take();
    /// Keeps a block of memSize() bytes while keeping is on, frees it otherwise. O(1).
    void give(std::unique_ptr<char[]> memory) noexcept;
    /// Page memory: a block of a slab once the blocks out of this pool fill a slab (or a slab
    /// has room), else take(). To be given back through giveBlock only. O(1).
    [[nodiscard]] char* takeBlock();
    /// Gives back a block of takeBlock: to its slab, else as give does. O(1).
    void giveBlock(char* block) noexcept;
    /// Number of spare blocks.
    [[nodiscard]] std::size_t spareCount() const noexcept { return miSpare; }

    /// Whether given blocks are kept; off (the start) frees every spare block.
    void setKeeping(bool keep) noexcept;

private:
    void freeSpare() noexcept;

    std::uint32_t miMemSize;
    bool mbKeeping = false;
    char* mpSpare = nullptr;
    std::size_t miSpare = 0;
    cVMMPageSlabs mSlabs;
    /// Blocks out through takeBlock.
    std::size_t miOut = 0;
};

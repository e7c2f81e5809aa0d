// kpi::cWorkPool: the memory of works created on the heap, carved from slabs of many blocks,
// so that bursts of single tasks cost no heap call per work and their memory goes back to
// the heap as soon as a slab has no work left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace kpi {

/// Blocks of one size carved from slabs of a fixed number of blocks. Owns its slabs: a
/// slab comes from the heap when no slab has a free block, and goes back to it when its
/// last block is released, except one empty slab kept for the next burst. A block sits
/// behind a header that names its slab, so a release finds the slab in constant time.
/// Free and not yet carved blocks are poisoned for AddressSanitizer. Any thread may take
/// and release blocks; a lock guards the slabs while the process has more than one thread.
/// Cost: constant per allocate and release, plus one heap call per slab.
class cWorkPool {
public:
    /// A pool of blocks of blockSize bytes (aligned like max_align_t), slabBlocks (at least
    /// 1) to a slab.
    cWorkPool(std::size_t blockSize, std::uint32_t slabBlocks) noexcept;
    cWorkPool(const cWorkPool&) = delete;
    cWorkPool& operator=(const cWorkPool&) = delete;
    /// Frees the slabs: every block must have been released.
    ~cWorkPool();

    /// A block of the pool's size; throws std::bad_alloc as ::operator new does.
    [[nodiscard]] void* allocate();
    /// Takes back p, a block from allocate() of this pool (null: nothing).
    void release(void* p) noexcept;
    /// The slabs held, in use or empty.
    [[nodiscard]] std::uint32_t slabs() const;

private:
    struct cSlab;
    /// In front of every block: its slab and, while the block is free, the next free one.
    struct alignas(std::max_align_t) cHead {
        cSlab* slab;
        cHead* nextFree;
    };

    [[nodiscard]] cHead* blockAt(cSlab& slab, std::uint32_t index) const noexcept;
    /// A new empty slab from the heap, linked into the open list.
    [[nodiscard]] cSlab& newSlab();
    /// Puts slab in front of the open list / takes it out.
    void link(cSlab& slab) noexcept;
    void unlink(cSlab& slab) noexcept;
    /// Gives the memory of slab, out of the open list, back to the heap.
    void freeSlab(cSlab& slab) noexcept;

    const std::size_t mObjectSize;
    const std::size_t mStride;
    const std::uint32_t mSlabBlocks;
    /// Slabs with a free or uncarved block, the last one opened first.
    cSlab* mpOpen = nullptr;
    /// Slabs held, and of them those without a taken block (at most one between calls).
    std::uint32_t mSlabs = 0;
    std::uint32_t mEmptySlabs = 0;
    mutable std::mutex mMutex;
};

} // namespace kpi

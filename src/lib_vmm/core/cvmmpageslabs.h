// cVMMPageSlabs: the page memory of a large buffer, carved from slabs of 2 MiB that the
// system may back with huge pages. A 64 MiB buffer otherwise faults its memory in 4 KiB at a
// time, which costs more than writing it; in slabs the kernel maps (and clears) 2 MiB at once
// and memory given back stays mapped for the buffer's next pages while its slab is in use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

/// Blocks of one size in slabs of cSlabSize bytes (2 MiB aligned, advised for huge pages
/// where the system has them). Owns the slabs; a block belongs to the slab whose aligned
/// region holds it. Blocks given back are handed out again first, then the untouched rest of
/// a slab in address order, so memory is touched only when it is needed. Invariants: every
/// slab with a free block is listed as having room; without keeping, no slab is left with
/// every block free. Costs: take and give O(1), a new slab one memory mapping.
class cVMMPageSlabs {
public:
    static constexpr std::size_t cSlabSize = std::size_t{2} << 20;

    /// Slabs for blocks of blockSize bytes; none when a slab holds fewer than two.
    explicit cVMMPageSlabs(std::uint32_t blockSize) noexcept;
    cVMMPageSlabs(const cVMMPageSlabs&) = delete;
    cVMMPageSlabs& operator=(const cVMMPageSlabs&) = delete;
    /// Unmaps every slab: all blocks must have been given back.
    ~cVMMPageSlabs();

    /// Blocks per slab (0: this size is not carved from slabs).
    [[nodiscard]] std::uint32_t blocksPerSlab() const noexcept { return miPerSlab; }
    /// Whether a slab has a free block now.
    [[nodiscard]] bool hasRoom() const noexcept { return !mWithRoom.empty(); }
    /// A block of a slab with room, else of a new slab; null when the system gives no memory
    /// map. Contents unspecified.
    [[nodiscard]] char* take() noexcept;
    /// Gives block back when it is a slab block and returns true; false (nothing done) for
    /// any other memory.
    bool give(char* block) noexcept;
    /// Whether slabs whose blocks are all free stay mapped; off unmaps them.
    void setKeeping(bool keep) noexcept;
    /// Number of mapped slabs.
    [[nodiscard]] std::size_t slabCount() const noexcept { return mSlabs.size(); }

private:
    struct cSlab {
        char* base = nullptr;
        /// Blocks handed out at least once, from the slab's start.
        std::uint32_t carved = 0;
        std::uint32_t used = 0;
        /// Blocks given back, linked through their first bytes.
        char* free = nullptr;
        /// Index in mWithRoom, or npos.
        std::size_t roomIndex = npos;
    };
    static constexpr std::size_t npos = ~std::size_t{0};

    void addRoom(cSlab& slab);
    void removeRoom(cSlab& slab) noexcept;
    void unmap(cSlab& slab) noexcept;

    std::uint32_t miBlockSize;
    std::uint32_t miPerSlab;
    bool mbKeeping = false;
    /// By slab base address.
    std::unordered_map<std::uintptr_t, cSlab> mSlabs;
    std::vector<cSlab*> mWithRoom;
};

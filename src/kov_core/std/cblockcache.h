// kstd::cBlockCache: a free list of heap blocks of one size, so that objects created and
// dropped in bursts (the work queue's single tasks) reuse their memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace kstd {

/// Keeps up to a limit of freed blocks of one size for the next allocations. Every block
/// comes from ::operator new(blockSize) and goes back there when the cache is full or
/// destroyed, so blocks of one cache and the global heap may be mixed freely. A cached block
/// is poisoned for AddressSanitizer until it is handed out again, so a use after free stays
/// visible. Not thread-safe: one cache per thread (see threadCache).
class cBlockCache {
public:
    /// A cache for blocks of blockSize bytes (at least the size of a pointer), keeping at
    /// most limit free blocks.
    cBlockCache(std::size_t blockSize, std::uint32_t limit) noexcept;
    cBlockCache(const cBlockCache&) = delete;
    cBlockCache& operator=(const cBlockCache&) = delete;
    /// Frees the cached blocks.
    ~cBlockCache();

    /// A cached block, else a new one; throws std::bad_alloc as ::operator new does.
    [[nodiscard]] void* allocate();
    /// Takes p (a block of this size from ::operator new or allocate) back: kept while the
    /// cache holds fewer than its limit, else freed.
    void release(void* p) noexcept;
    /// The number of cached blocks.
    [[nodiscard]] std::uint32_t cached() const noexcept { return mCount; }

private:
    struct cFree {
        cFree* next;
    };
    cFree* mHead = nullptr;
    std::uint32_t mCount = 0;
    std::uint32_t mLimit;
    std::size_t mBlockSize;
};

/// Allocation through the calling thread's cache for blocks of Tag's kind (one cache per
/// thread and tag, created on first use, freed when the thread ends; afterwards blocks come
/// from and go to the global heap directly).
template <class Tag> class tThreadBlockCache {
public:
    [[nodiscard]] static void* allocate() {
        cBlockCache* const cache = current();
        return cache ? cache->allocate() : ::operator new(Tag::cBlockSize);
    }
    static void release(void* p) noexcept {
        if (cBlockCache* const cache = tpCache)
            cache->release(p);
        else
            ::operator delete(p);
    }

private:
    struct cOwner {
        cOwner() noexcept { tpCache = &cache; }
        ~cOwner() { tpCache = nullptr; }
        cOwner(const cOwner&) = delete;
        cOwner& operator=(const cOwner&) = delete;
        cBlockCache cache{Tag::cBlockSize, Tag::cLimit};
    };
    static cBlockCache* current() noexcept {
        if (!tpCache) {
            // Constructed once per thread; after its destruction tpCache stays null.
            static thread_local cOwner owner;
        }
        return tpCache;
    }
    static inline thread_local cBlockCache* tpCache = nullptr;
};

} // namespace kstd

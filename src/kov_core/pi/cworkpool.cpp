// The slabs of kpi::cWorkPool: carving blocks, the list of slabs with room and giving empty
// slabs back to the heap. Free blocks rest poisoned for AddressSanitizer.
#include "kov_core/pi/cworkpool.h"

#include <cassert>
#include <new>
#include <sanitizer/asan_interface.h>
#if __has_include(<sys/single_threaded.h>)
#include <sys/single_threaded.h>
#endif

namespace kpi {

/// The head of a slab; its blocks follow. Linked into the pool's open list while it has a
/// free or uncarved block.
struct alignas(std::max_align_t) cWorkPool::cSlab {
    cSlab* prev = nullptr;
    cSlab* next = nullptr;
    /// Released blocks of this slab, the last released first.
    cHead* free = nullptr;
    /// Blocks handed out and not released.
    std::uint32_t used = 0;
    /// Blocks handed out at least once; those behind were never touched.
    std::uint32_t carved = 0;
};

namespace {

constexpr std::size_t roundUp(std::size_t n) {
    constexpr std::size_t align = alignof(std::max_align_t);
    return (n + align - 1) / align * align;
}

/// Holds the pool's lock for its lifetime while the process has more than one thread (no
/// other thread can appear meanwhile: only this one could start it).
class cPoolLock {
public:
    explicit cPoolLock(std::mutex& mutex) : mMutex(singleThreaded() ? nullptr : &mutex) {
        if (mMutex)
            mMutex->lock();
    }
    ~cPoolLock() {
        if (mMutex)
            mMutex->unlock();
    }
    cPoolLock(const cPoolLock&) = delete;
    cPoolLock& operator=(const cPoolLock&) = delete;

private:
    static bool singleThreaded() noexcept {
#if __has_include(<sys/single_threaded.h>)
        return __libc_single_threaded != 0;
#else
        return false;
#endif
    }
    std::mutex* mMutex;
};

} // namespace

cWorkPool::cWorkPool(std::size_t blockSize, std::uint32_t slabBlocks) noexcept
    : mObjectSize(roundUp(blockSize == 0 ? 1 : blockSize)),
      mStride(sizeof(cHead) + mObjectSize), mSlabBlocks(slabBlocks == 0 ? 1 : slabBlocks) {}

cWorkPool::~cWorkPool() {
    assert(mSlabs == mEmptySlabs && "a pool must not die while blocks are taken");
    while (mpOpen) {
        cSlab& slab = *mpOpen;
        unlink(slab);
        freeSlab(slab);
    }
}

void* cWorkPool::allocate() {
    const cPoolLock lock(mMutex);
    cSlab& slab = mpOpen ? *mpOpen : newSlab();
    cHead* head = slab.free;
    if (head) {
        slab.free = head->nextFree;
    } else {
        head = blockAt(slab, slab.carved++);
        head->slab = &slab;
    }
    if (slab.used++ == 0)
        --mEmptySlabs;
    if (slab.used == mSlabBlocks)
        unlink(slab);
    void* const object = head + 1;
    ASAN_UNPOISON_MEMORY_REGION(object, mObjectSize);
    return object;
}

void cWorkPool::release(void* p) noexcept {
    if (!p)
        return;
    ASAN_POISON_MEMORY_REGION(p, mObjectSize);
    cHead* const head = static_cast<cHead*>(p) - 1;
    const cPoolLock lock(mMutex);
    cSlab& slab = *head->slab;
    head->nextFree = slab.free;
    slab.free = head;
    if (slab.used-- == mSlabBlocks)
        link(slab);
    if (slab.used != 0)
        return;
    // One empty slab stays for the next burst; further ones go back to the heap.
    if (mEmptySlabs == 0) {
        ++mEmptySlabs;
        return;
    }
    unlink(slab);
    freeSlab(slab);
}

std::uint32_t cWorkPool::slabs() const {
    const cPoolLock lock(mMutex);
    return mSlabs;
}

cWorkPool::cHead* cWorkPool::blockAt(cSlab& slab, std::uint32_t index) const noexcept {
    return reinterpret_cast<cHead*>(reinterpret_cast<char*>(&slab) + sizeof(cSlab) +
                                    std::size_t{index} * mStride);
}

cWorkPool::cSlab& cWorkPool::newSlab() {
    void* const memory = ::operator new(sizeof(cSlab) + std::size_t{mSlabBlocks} * mStride);
    cSlab& slab = *new (memory) cSlab;
#if defined(__SANITIZE_ADDRESS__)
    for (std::uint32_t i = 0; i < mSlabBlocks; ++i)
        ASAN_POISON_MEMORY_REGION(blockAt(slab, i) + 1, mObjectSize);
#endif
    ++mSlabs;
    ++mEmptySlabs;
    link(slab);
    return slab;
}

void cWorkPool::link(cSlab& slab) noexcept {
    slab.prev = nullptr;
    slab.next = mpOpen;
    if (mpOpen)
        mpOpen->prev = &slab;
    mpOpen = &slab;
}

void cWorkPool::unlink(cSlab& slab) noexcept {
    if (slab.prev)
        slab.prev->next = slab.next;
    else
        mpOpen = slab.next;
    if (slab.next)
        slab.next->prev = slab.prev;
    slab.prev = nullptr;
    slab.next = nullptr;
}

void cWorkPool::freeSlab(cSlab& slab) noexcept {
    --mSlabs;
    const std::size_t size = sizeof(cSlab) + std::size_t{mSlabBlocks} * mStride;
    slab.~cSlab();
    ASAN_UNPOISON_MEMORY_REGION(&slab, size);
    ::operator delete(&slab);
}

} // namespace kpi

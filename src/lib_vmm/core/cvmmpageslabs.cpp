// The page slabs: aligned anonymous memory maps advised for huge pages, blocks carved in
// address order, free lists linked through the blocks, and empty slabs unmapped unless kept.
#include "lib_vmm/core/cvmmpageslabs.h"

#include <cassert>
#include <cstring>
#include <new>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KOV_VMM_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KOV_VMM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KOV_VMM_POISON(p, n) ((void)(p), (void)(n))
#define KOV_VMM_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr std::uintptr_t cSlabMask = cVMMPageSlabs::cSlabSize - 1;

/// cSlabSize bytes at a cSlabSize boundary, or null.
char* mapSlab() noexcept {
    // Twice the size, then the parts around the aligned slab go back.
    const std::size_t span = 2 * cVMMPageSlabs::cSlabSize;
    void* const raw =
        ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    char* const start = static_cast<char*>(raw);
    char* const base =
        reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + cSlabMask) & ~cSlabMask);
    if (base != start)
        ::munmap(start, static_cast<std::size_t>(base - start));
    char* const end = base + cVMMPageSlabs::cSlabSize;
    if (end != start + span)
        ::munmap(end, static_cast<std::size_t>(start + span - end));
#ifdef MADV_HUGEPAGE
    (void)::madvise(base, cVMMPageSlabs::cSlabSize, MADV_HUGEPAGE); // a hint only
#endif
    return base;
}

/// How many blocks of blockSize a slab holds; 0 when fewer than two, or when a block cannot
/// carry the free list's link.
std::uint32_t blocksPerSlabOf(std::uint32_t blockSize) noexcept {
    if (blockSize < sizeof(char*))
        return 0;
    const std::size_t n = cVMMPageSlabs::cSlabSize / blockSize;
    return n < 2 ? 0 : static_cast<std::uint32_t>(n);
}

} // namespace

cVMMPageSlabs::cVMMPageSlabs(std::uint32_t blockSize) noexcept
    : miBlockSize(blockSize), miPerSlab(blocksPerSlabOf(blockSize)) {}

cVMMPageSlabs::~cVMMPageSlabs() {
    for (auto& [base, slab] : mSlabs) {
        assert(slab.used == 0 && "cVMMPageSlabs: a slab block was not given back");
        KOV_VMM_UNPOISON(slab.base, cSlabSize);
        ::munmap(slab.base, cSlabSize);
    }
}

void cVMMPageSlabs::addRoom(cSlab& slab) {
    slab.roomIndex = mWithRoom.size();
    mWithRoom.push_back(&slab); // capacity for every slab is reserved when it is made
}

void cVMMPageSlabs::removeRoom(cSlab& slab) noexcept {
    cSlab* const last = mWithRoom.back();
    mWithRoom[slab.roomIndex] = last;
    last->roomIndex = slab.roomIndex;
    mWithRoom.pop_back();
    slab.roomIndex = npos;
}

void cVMMPageSlabs::unmap(cSlab& slab) noexcept {
    if (slab.roomIndex != npos)
        removeRoom(slab);
    char* const base = slab.base;
    mSlabs.erase(reinterpret_cast<std::uintptr_t>(base));
    KOV_VMM_UNPOISON(base, cSlabSize);
    ::munmap(base, cSlabSize);
}

char* cVMMPageSlabs::take() noexcept {
    if (miPerSlab == 0)
        return nullptr;
    if (mWithRoom.empty()) {
        char* const base = mapSlab();
        if (base == nullptr)
            return nullptr;
        try {
            mWithRoom.reserve(mSlabs.size() + 1);
            cSlab& slab = mSlabs[reinterpret_cast<std::uintptr_t>(base)];
            slab.base = base;
            addRoom(slab);
        } catch (const std::bad_alloc&) {
            ::munmap(base, cSlabSize);
            return nullptr;
        }
        KOV_VMM_POISON(base, cSlabSize);
    }
    cSlab& slab = *mWithRoom.back();
    char* block = nullptr;
    if (slab.free != nullptr) {
        block = slab.free;
        KOV_VMM_UNPOISON(block, miBlockSize);
        std::memcpy(&slab.free, block, sizeof slab.free);
    } else {
        block = slab.base + std::size_t{slab.carved} * miBlockSize;
        ++slab.carved;
        KOV_VMM_UNPOISON(block, miBlockSize);
    }
    if (++slab.used == miPerSlab)
        removeRoom(slab);
    return block;
}

bool cVMMPageSlabs::give(char* block) noexcept {
    if (block == nullptr || mSlabs.empty())
        return false;
    const auto it = mSlabs.find(reinterpret_cast<std::uintptr_t>(block) & ~cSlabMask);
    if (it == mSlabs.end())
        return false;
    cSlab& slab = it->second;
    assert(slab.used > 0 && "cVMMPageSlabs: block given back twice");
    std::memcpy(block, &slab.free, sizeof slab.free);
    slab.free = block;
    KOV_VMM_POISON(block + sizeof slab.free, miBlockSize - sizeof slab.free);
    if (slab.used-- == miPerSlab)
        addRoom(slab);
    if (slab.used == 0 && !mbKeeping)
        unmap(slab);
    return true;
}

void cVMMPageSlabs::setKeeping(bool keep) noexcept {
    mbKeeping = keep;
    if (keep)
        return;
    // Backwards: unmapping moves the last entry into the freed place, which was seen.
    for (std::size_t i = mWithRoom.size(); i-- > 0;)
        if (i < mWithRoom.size() && mWithRoom[i]->used == 0)
            unmap(*mWithRoom[i]);
}

// The free list of kstd::cBlockCache, poisoned for AddressSanitizer while blocks rest in it.
#include "kov_core/std/cblockcache.h"

#include <new>
#include <sanitizer/asan_interface.h>

namespace kstd {

cBlockCache::cBlockCache(std::size_t blockSize, std::uint32_t limit) noexcept
    : mLimit(limit), mBlockSize(blockSize < sizeof(cFree) ? sizeof(cFree) : blockSize) {}

cBlockCache::~cBlockCache() {
    while (mHead) {
        ASAN_UNPOISON_MEMORY_REGION(mHead, mBlockSize);
        cFree* const next = mHead->next;
        ::operator delete(mHead);
        mHead = next;
    }
}

void* cBlockCache::allocate() {
    if (!mHead)
        return ::operator new(mBlockSize);
    cFree* const block = mHead;
    ASAN_UNPOISON_MEMORY_REGION(block, mBlockSize);
    mHead = block->next;
    --mCount;
    return block;
}

void cBlockCache::release(void* p) noexcept {
    if (!p)
        return;
    if (mCount >= mLimit) {
        ::operator delete(p);
        return;
    }
    cFree* const block = static_cast<cFree*>(p);
    block->next = mHead;
    mHead = block;
    ++mCount;
    ASAN_POISON_MEMORY_REGION(block, mBlockSize);
}

} // namespace kstd

// The blocks of the statement arena.

#include "kov_sl/core/cstatementarena.h"

#include "kov_sl/core/ctypemanager.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace ksl {

namespace {
/// The first block's size; each further one doubles, up to cLargestBlock.
constexpr std::size_t cFirstBlock = 1024;
/// A large page: blocks of this size are mapped on their own at its alignment and offered
/// to the system as one page, so a long script's statements fault in a page each 2 MiB.
constexpr std::size_t cLargestBlock = std::size_t(2) << 20;

/// size bytes at an alignment of cLargestBlock, from the system; null when it has none.
void* mapAligned(std::size_t size) noexcept {
    const std::size_t mapped = size + cLargestBlock;
    void* const memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t aligned = (address + cLargestBlock - 1) & ~(cLargestBlock - 1);
    if (aligned != address)
        munmap(memory, aligned - address);
    if (const std::size_t tail = address + mapped - (aligned + size); tail != 0)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
#ifdef MADV_HUGEPAGE
    (void)madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}
} // namespace

void cStatementArena::clear() noexcept {
    while (mpBlocks != nullptr) {
        cBlock* const next = mpBlocks->mpNext;
        if (mpBlocks->mbMapped)
            munmap(mpBlocks, mpBlocks->miSize);
        else
            ::operator delete(mpBlocks, std::align_val_t(cMostAlignment));
        mpBlocks = next;
    }
    mpFree = nullptr;
    mpEnd = nullptr;
    miHeld = 0;
    mTexts.clear();
}

const kstd::tConstArrayRef<char>*
cStatementArena::keepText(std::shared_ptr<const kstd::tConstArrayRef<char>> text) {
    if (mTexts.empty() || mTexts.back() != text)
        mTexts.push_back(std::move(text));
    return mTexts.back().get();
}

void* cStatementArena::allocateInNewBlock(std::size_t bytes) {
    const std::size_t grown = std::clamp(miHeld, cFirstBlock, cLargestBlock);
    // An object larger than a block gets a block of its own.
    std::size_t size = std::max(grown, sizeof(cBlock) + bytes);
    bool mapped = false;
    void* memory = nullptr;
    if (size >= cLargestBlock) {
        size = (size + cLargestBlock - 1) & ~(cLargestBlock - 1);
        memory = mapAligned(size);
        mapped = memory != nullptr;
    }
    if (memory == nullptr)
        memory = ::operator new(size, std::align_val_t(cMostAlignment));
    auto* const block = static_cast<cBlock*>(memory);
    block->miSize = size;
    block->mbMapped = mapped;
    block->mpNext = mpBlocks;
    mpBlocks = block;
    miHeld += size;
    auto* const begin = reinterpret_cast<std::byte*>(block + 1);
    mpFree = begin + bytes;
    mpEnd = reinterpret_cast<std::byte*>(block) + size;
    return begin;
}

cArenaScope::cArenaScope(cTypeManager& typeMgr, cStatementArena& arena) noexcept
    : mTypeMgr(typeMgr), mArena(arena), mpBefore(typeMgr.compileArena()) {
    ++mArena.miScopes;
    mTypeMgr.setCompileArena(&arena);
}

cArenaScope::~cArenaScope() {
    mTypeMgr.setCompileArena(mpBefore);
    --mArena.miScopes;
}

} // namespace ksl

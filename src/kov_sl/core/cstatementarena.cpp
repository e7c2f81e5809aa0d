// The blocks of the statement arena.

#include "kov_sl/core/cstatementarena.h"

#include "kov_sl/core/ctypemanager.h"

#include <algorithm>
#include <new>

namespace ksl {

namespace {
/// The first block's size; each further one doubles, up to cLargestBlock.
constexpr std::size_t cFirstBlock = 1024;
constexpr std::size_t cLargestBlock = std::size_t(1) << 20;
} // namespace

void cStatementArena::clear() noexcept {
    while (mpBlocks != nullptr) {
        cBlock* const next = mpBlocks->mpNext;
        ::operator delete(mpBlocks, std::align_val_t(cMostAlignment));
        mpBlocks = next;
    }
    mpFree = nullptr;
    mpEnd = nullptr;
    miHeld = 0;
}

void* cStatementArena::allocateInNewBlock(std::size_t bytes) {
    const std::size_t grown = std::clamp(miHeld, cFirstBlock, cLargestBlock);
    // An object larger than a block gets a block of its own.
    const std::size_t size = std::max(grown, sizeof(cBlock) + bytes);
    auto* const block =
        static_cast<cBlock*>(::operator new(size, std::align_val_t(cMostAlignment)));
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

// ksl::cStatementArena: the blocks that the statements of one compiled unit (a script, a
// function body) and their packed sequences are made in, one allocation per block instead of
// one per object; and ksl::cArenaScope, which makes an arena the one a compile uses.
#pragma once

#include "kov_core/std/tconstarrayref.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ksl {

class cTypeManager;

/// Hands out memory from blocks it owns; nothing is freed alone: the objects made in it are
/// destroyed by their owners, their memory goes with the arena (clear, destructor). It must
/// outlive everything made in it. The blocks grow with the unit, so a small function body
/// takes a small block and a long script few large ones.
class cStatementArena {
public:
    cStatementArena() noexcept = default;
    cStatementArena(const cStatementArena&) = delete;
    cStatementArena& operator=(const cStatementArena&) = delete;
    ~cStatementArena() { clear(); }

    /// bytes of memory aligned to align (a power of two, at most cMostAlignment).
    [[nodiscard]] void* allocate(std::size_t bytes, std::size_t align) {
        const std::size_t skip = (align - reinterpret_cast<std::size_t>(mpFree)) & (align - 1);
        if (mpFree == nullptr || bytes + skip > static_cast<std::size_t>(mpEnd - mpFree))
            return allocateInNewBlock(bytes);
        std::byte* const at = mpFree + skip;
        mpFree = at + bytes;
        return at;
    }
    /// Keeps text, a view that statements made in the arena refer to, as long as the arena
    /// (the one kept last when it is the same).
    [[nodiscard]] const kstd::tConstArrayRef<char>*
    keepText(std::shared_ptr<const kstd::tConstArrayRef<char>> text);
    /// Frees every block and text; nothing made in the arena may be left.
    void clear() noexcept;
    /// The bytes of the blocks held.
    [[nodiscard]] std::size_t heldBytes() const noexcept { return miHeld; }
    /// Whether a compile makes statements in the arena now (a cArenaScope of it lives).
    [[nodiscard]] bool isCompiling() const noexcept { return miScopes != 0; }

    static constexpr std::size_t cMostAlignment = alignof(std::max_align_t);

private:
    struct alignas(cMostAlignment) cBlock {
        cBlock* mpNext;
        std::size_t miSize;
        /// Mapped from the system on its own (a large block), else from the heap.
        bool mbMapped;
    };
    void* allocateInNewBlock(std::size_t bytes);
    friend class cArenaScope;

    cBlock* mpBlocks = nullptr;
    std::byte* mpFree = nullptr;
    std::byte* mpEnd = nullptr;
    std::size_t miHeld = 0;
    unsigned int miScopes = 0;
    std::vector<std::shared_ptr<const kstd::tConstArrayRef<char>>> mTexts;
};

/// Makes arena the one the statements compiled with typeMgr are made in, until it goes;
/// then the one before (a function body compiled while a script is parsed) again.
class cArenaScope {
public:
    cArenaScope(cTypeManager& typeMgr, cStatementArena& arena) noexcept;
    cArenaScope(const cArenaScope&) = delete;
    cArenaScope& operator=(const cArenaScope&) = delete;
    ~cArenaScope();

private:
    cTypeManager& mTypeMgr;
    cStatementArena& mArena;
    cStatementArena* mpBefore;
};

} // namespace ksl

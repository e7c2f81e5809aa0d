// The general walk handlers of the buffer library: page walks turned into block and byte
// walks, the block-list builder and the page counter.
#pragma once

#include "lib_vmm/cabstractvm.h"

#include <cstdint>

/// Turns a page walk into a block walk: every page reports its runs of mapped bytes inside
/// [from, to), lowered by the offset, to the inner handler (not owned), and finish() is
/// passed on. A page stops the walk when the inner handler does or bytes lie at or past to.
class cVMMPageBlockHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;

    cVMMPageBlockHandler(cAbstractVMMHandler& inner, std::uint32_t from, std::uint64_t to,
                         std::uint32_t offset) noexcept
        : mpInner(&inner), miFrom(from), miTo(to), miOffset(offset) {}

    bool handlePage(cVMMPage& page) override;
    void finish() override;

private:
    cAbstractVMMHandler* mpInner;
    std::uint32_t miFrom;
    std::uint64_t miTo;
    std::uint32_t miOffset;
};

/// Turns a page or block walk into a byte walk: the inner handler (not owned) gets
/// handleByte for every mapped byte at or above the start address, ascending. finish() is
/// not passed on: the caller does that after a complete walk.
class cVMMPageByteHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;

    cVMMPageByteHandler(cAbstractVMMHandler& inner, std::uint32_t start) noexcept
        : mpInner(&inner), miStart(start) {}

    /// Every mapped byte of the page at or above the start address.
    bool handlePage(cVMMPage& page) override;
    /// Every byte of the block.
    bool handleBlock(cVMMPage& page, std::uint32_t address, std::uint32_t size,
                     char* data) override;

private:
    cAbstractVMMHandler* mpInner;
    std::uint32_t miStart;
};

/// Appends the blocks of a walk to a list (not owned) in pieces of at most the largest
/// piece size, ascending, and counts them.
class cVMMMappedBlockListHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;

    /// A largest piece of 0 is taken as 1.
    cVMMMappedBlockListHandler(kstd::tList<cVMMBlockPair>& list,
                               std::uint32_t largestPiece) noexcept
        : mpList(&list), miLargestPiece(largestPiece == 0 ? 1 : largestPiece) {}

    bool handleBlock(cVMMPage& page, std::uint32_t address, std::uint32_t size,
                     char* data) override;

    /// Pieces appended so far.
    [[nodiscard]] std::uint32_t numProcessedBlocks() const noexcept { return miPieces; }

private:
    kstd::tList<cVMMBlockPair>* mpList;
    std::uint32_t miLargestPiece;
    std::uint32_t miPieces = 0;
};

/// Counts the pages of a page walk: the highest page address, the pages and those with
/// page memory.
class cVMMLMPHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;

    cVMMLMPHandler() noexcept = default;

    bool handlePage(cVMMPage& page) override;

    [[nodiscard]] std::uint32_t getLastMappedPageAddr() const noexcept { return miLastPage; }
    [[nodiscard]] std::uint32_t getNumMappedPages() const noexcept { return miPages; }
    [[nodiscard]] std::uint32_t getNumPhysPages() const noexcept { return miPhysPages; }

private:
    std::uint32_t miLastPage = 0;
    std::uint32_t miPages = 0;
    std::uint32_t miPhysPages = 0;
};

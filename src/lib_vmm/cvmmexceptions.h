// cVMMExceptions: the throw functions of the buffer library, so that buffers, translators,
// pages and memory models report the same failures in the same words.
#pragma once

#include <cstdint>

/// Static throw functions; none returns. Every exception carries a translatable message and
/// no source location.
class cVMMExceptions {
public:
    /// kstd::cRuntimeException "No ui data!".
    [[noreturn]] static void throwNoUIData();
    /// kstd::cBugException "A page cannot accept page objects!".
    [[noreturn]] static void throwPageTakesNoChildren();
    /// kstd::cBugException "PageTable: Unable to map page. (Maybe corrupt memory layout!)":
    /// a table index out of range on lookup or unmapping.
    [[noreturn]] static void throwPageTableLookup();
    /// kstd::cBugException "cVMMPageTable: Unable to map page. (Maybe corrupt memory
    /// layout!)": a table index out of range on insertion.
    [[noreturn]] static void throwPageTableInsert();
    /// kstd::cBugException "Unable to map address <address>! (Unmappable area!)" (the key's
    /// placeholder is "%d").
    [[noreturn]] static void throwUnmappableArea(std::uint64_t address);
    /// kstd::cBugException "Unable to map page at virtual address <address> - no page
    /// object!".
    [[noreturn]] static void throwNoPageObject(std::uint64_t address);
    /// kstd::cBugException "Invalid empty address translation map!".
    [[noreturn]] static void throwEmptyTranslationMap();
    /// kstd::cBugException "Overflow (<which>)!".
    [[noreturn]] static void throwOverflow(unsigned int which);
    /// kstd::cRuntimeException "cVMMPatchStream::getNextFragment: a fragment of at most
    /// <maxSize> bytes cannot carry a data byte (more than 100 bytes needed)!".
    [[noreturn]] static void throwPatchBudgetTooSmall(std::uint32_t maxSize);
    /// kstd::cRuntimeException "Unable to version a page that not exists in target vmm!".
    [[noreturn]] static void throwVersionMissingPage();
    /// kstd::cBugException "Errornous handleBlock passes a block which is not in page (1)!":
    /// a block below its page.
    [[noreturn]] static void throwBlockBelowPage();
    /// kstd::cBugException "Errornous handleBlock passes a block which is not in page (2)
    /// (iSize = ...; iPageOffset = ...; PageSize = ...)!": a block past its page's end.
    [[noreturn]] static void throwBlockPastPage(std::uint32_t size, std::uint32_t offset,
                                                std::uint32_t pageSize);
};

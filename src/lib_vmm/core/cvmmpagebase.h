// cVMMPageBase: a node of a physical buffer's translator tree (directory, table or page),
// with the address arithmetic of its level and the walk down the tree.
#pragma once

#include "kov_core/std/tautoptr.h"

#include <cstdint>

class cAbstractVMMHandler;
class cVMMPage;

/// A translator node: the address bits of its level (a contiguous mask), the region it
/// covers (from its virtual address, entry count << shift bytes) and the prototype of the
/// level below (next translator, not owned). Directories and tables own their children; a
/// page is always a leaf. A memory model owns one node per level; only the top one holds
/// children, the others are prototypes for createObject.
class cVMMPageBase {
public:
    /// Derives shift and entry count from mask; no next translator.
    cVMMPageBase(std::uint32_t mask, std::uint32_t vaddr, char unInitializedValue) noexcept;
    cVMMPageBase(const cVMMPageBase&) = delete;
    cVMMPageBase& operator=(const cVMMPageBase&) = delete;
    virtual ~cVMMPageBase();

    /// The child whose region holds address, or null; never creates anything.
    [[nodiscard]] virtual const cVMMPageBase* getPageObject(std::uint32_t address) const = 0;
    [[nodiscard]] virtual cVMMPageBase* getPageObject(std::uint32_t address) = 0;
    /// This node as a page, or null (null here).
    [[nodiscard]] virtual const cVMMPage* isPage() const;
    [[nodiscard]] virtual cVMMPage* isPage();
    /// Drops everything below this node (a page: frees its memory).
    virtual void unmapAll() = 0;
    /// Drops the page holding address below this node; directories and tables stay.
    virtual void unmapPageRecursive(std::uint32_t address) = 0;
    /// Calls handler.handlePage for every page below this node whose region ends at or
    /// after start, in ascending address order; false as soon as the handler returns false.
    virtual bool foreachMappedPageRecursive(cAbstractVMMHandler& handler, std::uint32_t start) = 0;

    [[nodiscard]] std::uint32_t getAddrMask() const noexcept { return miMask; }
    [[nodiscard]] std::uint32_t getAddrShift() const noexcept { return miShift; }
    /// Children of a table; bytes of a page.
    [[nodiscard]] std::uint32_t getMaxSize() const noexcept { return miCount; }
    [[nodiscard]] std::uint32_t getVAddr() const noexcept { return miVAddr; }
    /// One past the last address of the region, in 64 bits (2^32 for the top region).
    [[nodiscard]] std::uint64_t regionEnd() const noexcept {
        return std::uint64_t{miVAddr} + (std::uint64_t{miCount} << miShift);
    }
    [[nodiscard]] cVMMPageBase* getNextTranslator() const noexcept { return mpNext; }
    /// Sets the prototype of the level below (not owned).
    void setNextTranslator(cVMMPageBase* next) noexcept { mpNext = next; }
    [[nodiscard]] char unInitializedValue() const noexcept { return mcUnInit; }
    /// The value handed to every node created from this one.
    void setUnInitializedValue(char value) noexcept { mcUnInit = value; }

    /// Number of trailing zero bits of mask; 0 for mask 0.
    [[nodiscard]] static std::uint32_t getShiftFromMask(std::uint32_t mask) noexcept;
    /// (mask >> shift) + 1; 0 for mask 0.
    [[nodiscard]] static std::uint32_t getSizeFromMask(std::uint32_t mask) noexcept;
    /// The address bits above this level: the complement of the mask without its low shift
    /// bits.
    [[nodiscard]] std::uint32_t getInverseAddrMask() const noexcept;

    /// The child for address, created when missing.
    cVMMPageBase& mapPageObject(std::uint32_t address);
    /// The page holding address below this node, or null; creates nothing.
    [[nodiscard]] cVMMPage* getPageRecursive(std::uint32_t address);
    [[nodiscard]] const cVMMPage* getPageRecursive(std::uint32_t address) const;
    /// The page node for address, creating every missing node on the way down. The result
    /// is not a page only when the tree's last level is no page.
    cVMMPageBase& mapPageRecursive(std::uint32_t address);

protected:
    /// A new node of this kind and mask covering the region that starts at vaddr, with this
    /// node's uninitialised value.
    [[nodiscard]] virtual kstd::tAutoPtr<cVMMPageBase> createObject(std::uint32_t vaddr) = 0;
    /// Takes ownership of a new child.
    virtual void addPageBase(kstd::tAutoPtr<cVMMPageBase> child) = 0;

    /// (address & mask) == (vaddr & mask).
    [[nodiscard]] bool isVAddrMatch(std::uint32_t address) const noexcept {
        return (address & miMask) == (miVAddr & miMask);
    }
    /// Creates the child for address from the next translator, links it to the level
    /// below and adds it. Without next translator: assertion "getNextTranslator() != 0".
    cVMMPageBase& createNewPageBase(std::uint32_t address);

private:
    std::uint32_t miMask;
    std::uint32_t miShift;
    std::uint32_t miCount;
    std::uint32_t miVAddr;
    cVMMPageBase* mpNext = nullptr;
    char mcUnInit;
};

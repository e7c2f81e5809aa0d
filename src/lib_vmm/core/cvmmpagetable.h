// cVMMPageTable: a translator level that keeps its children in an array indexed by the
// address bits of its level.
#pragma once

#include "lib_vmm/core/cvmmpagebase.h"

#include <memory>

/// A table: owns an array of entry-count slots, each empty or owning one child, allocated
/// at construction (one pointer per entry whether mapped or not). Lookup is O(1).
class cVMMPageTable : public cVMMPageBase {
public:
    /// Uninitialised value 0; the creator sets the real one.
    cVMMPageTable(std::uint32_t mask, std::uint32_t vaddr);
    ~cVMMPageTable() override;

    /// The child in the slot of address. An index past the array raises
    /// cVMMExceptions::throwPageTableLookup (impossible with a contiguous mask).
    [[nodiscard]] const cVMMPageBase* getPageObject(std::uint32_t address) const override;
    [[nodiscard]] cVMMPageBase* getPageObject(std::uint32_t address) override;
    /// Deletes every child; the slots stay.
    void unmapAll() override;
    /// Unmaps below the child for address and deletes the child when it is a page.
    void unmapPageRecursive(std::uint32_t address) override;
    bool foreachMappedPageRecursive(cAbstractVMMHandler& handler, std::uint32_t start) override;

protected:
    [[nodiscard]] kstd::tAutoPtr<cVMMPageBase> createObject(std::uint32_t vaddr) override;
    /// Stores the child in the slot of its virtual address, deleting a previous occupant.
    void addPageBase(kstd::tAutoPtr<cVMMPageBase> child) override;

private:
    /// The slot index of address; past the array: the bug exception of the operation.
    [[nodiscard]] std::uint32_t index(std::uint32_t address, bool insert) const;

    std::unique_ptr<std::unique_ptr<cVMMPageBase>[]> mSlots;
};

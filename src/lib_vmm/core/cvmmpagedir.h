// cVMMPageDir: a translator level that keeps only the children that exist, ordered by
// address, for levels too wide for a table.
#pragma once

#include "lib_vmm/core/cvmmpagebase.h"

#include <map>
#include <memory>

/// A directory: owns its children, indexed by virtual address (ascending, so walks go in
/// address order), plus a cache of the child added or found last. Lookup and insertion cost
/// O(log n) in the number of children; a lookup in the cached child costs O(1).
class cVMMPageDir : public cVMMPageBase {
public:
    /// Uninitialised value 0; the creator sets the real one.
    cVMMPageDir(std::uint32_t mask, std::uint32_t vaddr) noexcept;
    ~cVMMPageDir() override;

    [[nodiscard]] const cVMMPageBase* getPageObject(std::uint32_t address) const override;
    [[nodiscard]] cVMMPageBase* getPageObject(std::uint32_t address) override;
    /// Deletes every child.
    void unmapAll() override;
    /// Unmaps below the child for address and deletes the child when it is a page.
    void unmapPageRecursive(std::uint32_t address) override;
    bool foreachMappedPageRecursive(cAbstractVMMHandler& handler, std::uint32_t start) override;

protected:
    [[nodiscard]] kstd::tAutoPtr<cVMMPageBase> createObject(std::uint32_t vaddr) override;
    /// Inserts by address; a child with the same key replaces the old one. An empty
    /// pointer does nothing.
    void addPageBase(kstd::tAutoPtr<cVMMPageBase> child) override;

private:
    [[nodiscard]] cVMMPageBase* find(std::uint32_t address) const;

    /// Key: the child's virtual address under this level's mask.
    std::map<std::uint32_t, std::unique_ptr<cVMMPageBase>> mChildren;
    cVMMPageBase* mpCache = nullptr;
};

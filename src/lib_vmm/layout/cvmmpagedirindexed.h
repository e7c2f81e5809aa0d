// cVMMPageDirIndexed: a directory level that finds its children through an ordered index
// instead of a list scan, for levels that hold many children (up to 65536 pages of one
// 16 MiB region in cVMM32BitSmall).
#pragma once

#include "lib_vmm/core/cvmmpagebase.h"

#include <cstdint>
#include <map>
#include <memory>

/// A directory translator: memory only for the children that exist, each owned, kept in
/// ascending address order. Lookup, insertion and removal cost O(log n); a walk visits the
/// children in ascending address order like any directory.
class cVMMPageDirIndexed : public cVMMPageBase {
public:
    /// The level with this mask covering the region at the given virtual address;
    /// uninitialised value 0 until its creator sets it.
    cVMMPageDirIndexed(std::uint32_t mask, std::uint32_t virtualAddress);
    ~cVMMPageDirIndexed() override;

    [[nodiscard]] const cVMMPageBase* getPageObject(std::uint32_t address) const override;
    [[nodiscard]] cVMMPageBase* getPageObject(std::uint32_t address) override;

    void unmapAll() override;
    void unmapPageRecursive(std::uint32_t address) override;
    bool foreachMappedPageRecursive(cAbstractVMMHandler& handler, std::uint32_t start) override;

protected:
    [[nodiscard]] kstd::tAutoPtr<cVMMPageBase> createObject(std::uint32_t address) override;
    void addPageBase(kstd::tAutoPtr<cVMMPageBase> child) override;

private:
    /// Children by their address bits under this level's mask.
    std::map<std::uint32_t, std::unique_ptr<cVMMPageBase>> mChildren;
};

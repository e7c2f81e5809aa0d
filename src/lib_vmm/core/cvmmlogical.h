// cVMMLogical, a window onto another buffer (a physical buffer or another window): it holds
// no bytes, checks every access against its size, forwards it with its start added and
// re-announces the target's changes in window addresses.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/tsharedobject.h"
#include "lib_vmm/cabstractvm.h"

#include <cstdint>

/// The overlap of the ranges A = [aStart, aStart + aSize) and B = [bStart, bStart + bSize),
/// computed in 64 bits so that ranges ending at 2^32 are bounded correctly. True when B starts
/// inside A or A starts inside B (the overlap may then have size 0); else false with both
/// results 0.
bool intersection(std::uint32_t aStart, std::uint32_t aSize, std::uint32_t bStart,
                  std::uint32_t bSize, std::uint32_t& outStart, std::uint32_t& outSize);

/// A window of logicalSize() addresses onto its target, window address a standing for the
/// target's address logicalStartAddress() + a. Does not own the target: it holds a
/// non-owning shared reference, which it drops when the target announces its removal; copies
/// share it. Invariant: while the window has a target it is connected to exactly that
/// target's change, unmap and removal signals (also after swap and assignment). Without a
/// target every access fails with the assertion "mpVM != 0".
class cVMMLogical : public cAbstractVM, public krmi::cConnectable {
public:
    /// No target, start 0, size 0.
    cVMMLogical();
    /// A window of size addresses from start onto target, which must outlive the window or
    /// announce its removal. start and size are not checked against the target's space.
    cVMMLogical(cAbstractVM& target, std::uint32_t start, std::uint32_t size);
    /// A second window onto the same target with the same start and size.
    cVMMLogical(const cVMMLogical& other);
    /// Becomes a window like other (copy and swap).
    cVMMLogical& operator=(const cVMMLogical& other);
    /// Emits sigVMMRemoved (windows on this one let go), then drops the target.
    ~cVMMLogical() override;

    /// Exchanges target, start and size; each window then follows the signals of its new
    /// target.
    void swap(cVMMLogical& other);

    std::uint32_t logicalStartAddress() const override { return miStart; }
    std::uint32_t logicalSize() const override { return miSize; }
    /// The physical buffer at the bottom of the chain of windows.
    const cVMMPhysical& findPhysical() const override;
    cVMMPhysical& findPhysical() override;
    cVMMLogical* isLogical() override { return this; }
    const cVMMLogical* isLogical() const override { return this; }
    /// Whether the window has a target.
    [[nodiscard]] bool hasTarget() const noexcept { return mpVM.get() != nullptr; }

    /// The part of the physical buffer this window covers down the whole chain:
    /// [first, end) in physical addresses, each level adding its start and clipping to its
    /// size. Empty (first == end) when a level lies past its target's window. Requires a
    /// target.
    void physicalRange(std::uint64_t& first, std::uint64_t& end) const;

    // Forwarded accesses: index checks (address < size) or range checks (address + count <=
    // size) with "cVMMLogical" and the operation's name raise kstd's out-of-range or
    // out-of-bounds errors before the target is called.

    void setByte(std::uint32_t address, char value) override;
    char getByte(std::uint32_t address) override;
    bool isByteMapped(std::uint32_t address) const override;
    void unmapByte(std::uint32_t address) override;
    /// The target's page holding the address, with the target's addresses.
    cVMMPage* hasPage(std::uint32_t address) override;
    /// Drops the target's whole page holding the address, also its bytes outside the window.
    void unmapPage(std::uint32_t address) override;
    void setBlock(std::uint32_t address, const char* data, std::uint32_t size) override;
    void getBlock(std::uint32_t address, char* data, std::uint32_t size) override;
    /// The reference carries the target's address (start + address).
    void getData(cVMMBlockRef& ref, std::uint32_t address, std::uint32_t size) override;
    /// to is lowered to the window size; the handler sees window addresses less offset and
    /// only bytes inside the window.
    bool foreachMappedBlockRecursive(cAbstractVMMHandler& handler, std::uint32_t from,
                                     std::uint64_t to, std::uint32_t offset) const override;
    /// The physical pages holding a byte of physicalRange() from window address from on,
    /// ascending, with their own addresses. False when the handler stopped the walk or the
    /// walk reached a page past the window; finish() is not called. True without a visit
    /// when from >= size.
    bool foreachMappedPage(cAbstractVMMHandler& handler, std::uint32_t from) const override;
    /// Unmaps every byte of the window in the target under notify locks on the window and
    /// on the target: each announces one change (0, 0).
    void unmapAll() override;
    /// The window's version list (a nameless context of pairs), then the page records of the
    /// bytes inside the window at their physical addresses.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const override;

private:
    /// The target, or the assertion "mpVM != 0".
    [[nodiscard]] cAbstractVM& target() const;
    void connectTarget();
    void disconnectTarget() noexcept;

    piVoid sltmVMDataChanged(std::uint32_t address, std::uint32_t size);
    piVoid sltmVMDataUnmapped(std::uint32_t address, std::uint32_t size);
    piVoid sltRemoveRef();

    kstd::tSharedObject<cAbstractVM> mpVM;
    std::uint32_t miStart = 0;
    std::uint32_t miSize = 0;
};

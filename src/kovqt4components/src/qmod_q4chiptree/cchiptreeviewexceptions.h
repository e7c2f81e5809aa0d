// kq4chiptree::cChipTreeViewExceptions: the throw functions of the Qt device tree.
#pragma once

namespace kstd {
class cAbstractException;
}

namespace kq4chiptree {

/// Static throw functions; none returns. Each throws a kstd::cRuntimeException with a
/// translatable message and no source location.
class cChipTreeViewExceptions {
public:
    /// "$KTR$Unable to display device tree completely!" with cause linked: a scan step
    /// failed.
    [[noreturn]] static void throwIncompleteTree(const kstd::cAbstractException& cause);
    /// "$KTR$slot sltViewPrgUnitChanged inactiv!": the node "ViewPrgUnit" was written.
    [[noreturn]] static void throwViewPrgUnitInactive();
    /// "$KTR$slot sltCurrPrgUnitChanged inactiv!": the node "CurrPrgUnit" was written.
    [[noreturn]] static void throwCurrPrgUnitInactive();
};

} // namespace kq4chiptree

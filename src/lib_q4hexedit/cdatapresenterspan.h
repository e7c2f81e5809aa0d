// cDataPresenterSpan: what the hex view's painting state reads of a presenter to choose a
// font, its kind and the run of buffer addresses it shows, as a plain value, so that the
// painting state needs no presenter class.
#pragma once

#include <cstdint>

class cAbstractVM;

/// A presenter's kind and binding, copied by the presenter for one font choice or for one
/// paint of its bytes. Borrows the buffer (null: unbound); valid while the presenter's
/// binding does not change.
struct cDataPresenterSpan {
    /// Kinds of presenters; cDataPresenter names them as cDataPresenter::Kind.
    enum Kind : int { RowAddress = 1, ColumnHeader = 2, DataCell = 3, TextRow = 4 };

    int kind = 0;
    std::uint32_t start = 0;
    /// The buffer's last address.
    std::uint32_t last = 0;
    /// The presenter's cellBytes() (0 for the address presenters).
    std::uint32_t cellBytes = 0;
    const cAbstractVM* buffer = nullptr;

    /// start <= address <= start + cellBytes - 1, without wrapping past 2^32.
    [[nodiscard]] bool contains(std::uint32_t address) const noexcept {
        return address >= start && std::uint64_t{address} < std::uint64_t{start} + cellBytes;
    }
};

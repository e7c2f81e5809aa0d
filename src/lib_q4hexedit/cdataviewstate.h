// cDataViewState: which buffer a hex view shows and from where; and the last address the view
// shows of a buffer.
#pragma once

#include <cstdint>

class cAbstractVM;

/// The buffer a hex content widget shows (not owned, may be null), its attribute buffer of
/// per-byte highlight attributes (not owned, may be null), the first visible cell (in cells
/// of the current organization from address 0; the first visible byte is first cell times
/// the cell bytes), the display offset added to shown addresses (always 0 here) and the
/// number of addresses shown from address 0 (0: all the buffer has).
struct cDataViewState {
    std::uint32_t displayOffset = 0;
    std::uint32_t firstCell = 0;
    cAbstractVM* buffer = nullptr;
    cAbstractVM* attributeBuffer = nullptr;
    std::uint64_t size = 0;
};

/// The highest address the view shows of buffer into last: the top of the address space of
/// a physical buffer (its logicalSize()), the window size - 1 of a window. False (last 0)
/// for a null buffer, an empty window and a window that lost its target: the view shows
/// nothing of them.
[[nodiscard]] bool viewLastAddress(const cAbstractVM* buffer, std::uint32_t& last);
/// The same for the state's buffer, no further than the state's size allows.
[[nodiscard]] bool viewLastAddress(const cDataViewState& state, std::uint32_t& last);

// The last address a hex view shows of a buffer.
#include "lib_q4hexedit/cdataviewstate.h"

#include "lib_vmm/core/cvmmlogical.h"

bool viewLastAddress(const cAbstractVM* buffer, std::uint32_t& last) {
    last = 0;
    if (buffer == nullptr)
        return false;
    if (const cVMMLogical* window = buffer->isLogical()) {
        if (!window->hasTarget() || window->logicalSize() == 0)
            return false;
        last = window->logicalSize() - 1;
        return true;
    }
    // A physical buffer's logical size is the highest address of its space.
    last = buffer->logicalSize();
    return true;
}

bool viewLastAddress(const cDataViewState& state, std::uint32_t& last) {
    if (!viewLastAddress(state.buffer, last))
        return false;
    if (state.size != 0 && state.size - 1 < last)
        last = static_cast<std::uint32_t>(state.size - 1);
    return true;
}

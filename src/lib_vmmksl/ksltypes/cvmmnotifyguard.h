// cVmmNotifyGuard: holds back a buffer's change signals for the span of a script method, so
// that a bulk method ends with one change (0, 0) instead of one per written block.
#pragma once

#include "lib_vmm/cabstractvm.h"

/// Raises the notify counter of one buffer (borrowed; it must outlive the guard) on
/// construction and lowers it on destruction. When the guard brings the counter back to 0,
/// the buffer emits sigVMMChanged (0, 0), also while an exception leaves the method (a slot
/// error is then written to the debug output instead, see cVMMNotifyLock).
class cVmmNotifyGuard {
public:
    explicit cVmmNotifyGuard(cAbstractVM* vm) noexcept : mLock(*vm) {}
    cVmmNotifyGuard(const cVmmNotifyGuard&) = delete;
    cVmmNotifyGuard& operator=(const cVmmNotifyGuard&) = delete;
    virtual ~cVmmNotifyGuard() noexcept(false) = default;

private:
    cVMMNotifyLock mLock;
};

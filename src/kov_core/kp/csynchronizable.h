// kp::cSynchronizable: base of objects that carry their own recursive lock.
#pragma once

#include "kov_core/kp/clocker.h"

namespace kp {

/// Owns one cLocker; derived objects guard their state with it.
class cSynchronizable {
public:
    cSynchronizable() = default;
    virtual ~cSynchronizable();
    cSynchronizable(const cSynchronizable&) = delete;
    cSynchronizable& operator=(const cSynchronizable&) = delete;

    /// The object's lock.
    [[nodiscard]] cLocker& mutex() { return mMutex; }

private:
    cLocker mMutex;
};

} // namespace kp

// kcs::cMatchedDependency: the location of the component an interface dependency is bound
// to, and whether that binding still holds.
#pragma once

#include "kov_core/kcs/ccomponentlocation.h"

namespace kcs {

/// Plain value: a location (default: this host and process, invalid address) and a valid
/// flag (initially false).
class cMatchedDependency {
public:
    cMatchedDependency();
    cMatchedDependency(const cMatchedDependency& other);
    cMatchedDependency& operator=(const cMatchedDependency& other);
    ~cMatchedDependency();

    [[nodiscard]] bool valid() const noexcept { return mValid; }
    /// The matched location; when not valid throws cUnmatchedInterfaceException.
    [[nodiscard]] const cComponentLocation& location() const;
    /// Copies location and makes the match valid.
    void set(const cComponentLocation& location);
    /// Clears the valid flag; the location stays.
    void invalidate() noexcept { mValid = false; }

private:
    cComponentLocation mLocation;
    bool mValid = false;
};

} // namespace kcs

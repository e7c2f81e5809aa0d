// The matched location of an interface dependency.
#include "kov_core/kcs/cmatcheddependency.h"

#include "kov_core/kcs/ckcsexceptions.h"

namespace kcs {

cMatchedDependency::cMatchedDependency() = default;

cMatchedDependency::cMatchedDependency(const cMatchedDependency& other) = default;

cMatchedDependency& cMatchedDependency::operator=(const cMatchedDependency& other) = default;

cMatchedDependency::~cMatchedDependency() = default;

const cComponentLocation& cMatchedDependency::location() const {
    if (!mValid)
        cKCSExceptions::throwUnmatchedInterface();
    return mLocation;
}

void cMatchedDependency::set(const cComponentLocation& location) {
    mLocation = location;
    mValid = true;
}

} // namespace kcs

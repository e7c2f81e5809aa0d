// Scoped context: completion on release(), abandonment on destruction.
#include "kov_core/sa/ccontext.h"

#include "kov_core/sa/cabstractcontextdata.h"

namespace ksa {

cContext::cContext(cContextRef ref) : mpData(ref.unguardImpl()) {}

cContext::~cContext() { unset(); }

void cContext::release() {
    if (mpData != nullptr)
        mpData->release();
}

void cContext::unset() noexcept {
    delete mpData;
    mpData = nullptr;
}

} // namespace ksa

// Context handles: ownership transfer between handles, records and scoped contexts.
#include "kov_core/sa/ccontextref.h"

#include "kov_core/sa/cabstractcontextdata.h"
#include "kov_core/sa/csaexceptions.h"

namespace ksa {

cContextRefRef::cContextRefRef(cContextRef& ref) : mpData(ref.unguardImpl()) {}

cContextRefRef::~cContextRefRef() { delete mpData; }

cAbstractContextData* cContextRefRef::take() const noexcept {
    cAbstractContextData* data = mpData;
    mpData = nullptr;
    return data;
}

cContextRef::cContextRef(cContextRef& other) : mpData(other.unguardImpl()) {}

cContextRef::cContextRef(const cContextRefRef& ref) noexcept : mpData(ref.take()) {}

cContextRef::~cContextRef() { delete mpData; }

cContextRef::operator cContextRefRef() { return cContextRefRef(*this); }

cAbstractContextData* cContextRef::unguardImpl() {
    if (mpData == nullptr)
        cSAExceptions::throwContextRefNoImpl();
    cAbstractContextData* data = mpData;
    mpData = nullptr;
    return data;
}

} // namespace ksa

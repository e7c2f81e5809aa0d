// ksa::cVSAInt64: construction, type name and writing.
#include "serialization_dom/cvsaint64.h"

#include "kov_core/sa/cabstractserializer.h"

namespace ksa {

cVSAInt64::cVSAInt64(std::int64_t value) : tVSAValueElement(value) {}

cVSAInt64::~cVSAInt64() = default;

const char* cVSAInt64::stTypeName() noexcept { return "Int64"; }

const char* cVSAInt64::typeName() const { return stTypeName(); }

void cVSAInt64::serialize(cAbstractSerializer& s) const { s.store(value()); }

} // namespace ksa

// ksa::cVSAInt32: construction, type name and writing.
#include "serialization_dom/cvsaint32.h"

#include "kov_core/sa/cabstractserializer.h"

namespace ksa {

cVSAInt32::cVSAInt32(int value) : tVSAValueElement(value) {}

cVSAInt32::~cVSAInt32() = default;

const char* cVSAInt32::stTypeName() noexcept { return "Int32"; }

const char* cVSAInt32::typeName() const { return stTypeName(); }

void cVSAInt32::serialize(cAbstractSerializer& s) const { s.store(value()); }

} // namespace ksa

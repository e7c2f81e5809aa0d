// ksa::cVSADouble: construction, type name and writing.
#include "serialization_dom/cvsadouble.h"

#include "kov_core/sa/cabstractserializer.h"

namespace ksa {

cVSADouble::cVSADouble(double value) : tVSAValueElement(value) {}

cVSADouble::~cVSADouble() = default;

const char* cVSADouble::stTypeName() noexcept { return "Double"; }

const char* cVSADouble::typeName() const { return stTypeName(); }

void cVSADouble::serialize(cAbstractSerializer& s) const { s.store(value()); }

} // namespace ksa

// ksa::cVSABool: construction, type name and writing.
#include "serialization_dom/cvsabool.h"

#include "kov_core/sa/cabstractserializer.h"

namespace ksa {

cVSABool::cVSABool(bool value) : tVSAValueElement(value) {}

cVSABool::~cVSABool() = default;

const char* cVSABool::stTypeName() noexcept { return "Bool"; }

const char* cVSABool::typeName() const { return stTypeName(); }

void cVSABool::serialize(cAbstractSerializer& s) const { s.store(value()); }

} // namespace ksa

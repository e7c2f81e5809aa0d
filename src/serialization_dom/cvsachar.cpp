// ksa::cVSAChar: construction, type name and writing.
#include "serialization_dom/cvsachar.h"

#include "kov_core/sa/cabstractserializer.h"

namespace ksa {

cVSAChar::cVSAChar(signed char value) : tVSAValueElement(value) {}

cVSAChar::~cVSAChar() = default;

const char* cVSAChar::stTypeName() noexcept { return "Char"; }

const char* cVSAChar::typeName() const { return stTypeName(); }

void cVSAChar::serialize(cAbstractSerializer& s) const { s.store(value()); }

} // namespace ksa

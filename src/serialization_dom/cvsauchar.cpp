// ksa::cVSAUChar: construction, type name and writing.
#include "serialization_dom/cvsauchar.h"

#include "kov_core/sa/cabstractserializer.h"

namespace ksa {

cVSAUChar::cVSAUChar(unsigned char value) : tVSAValueElement(value) {}

cVSAUChar::~cVSAUChar() = default;

const char* cVSAUChar::stTypeName() noexcept { return "UChar"; }

const char* cVSAUChar::typeName() const { return stTypeName(); }

void cVSAUChar::serialize(cAbstractSerializer& s) const { s.store(value()); }

} // namespace ksa

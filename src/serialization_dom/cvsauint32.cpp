// ksa::cVSAUInt32: construction, type name and writing.
#include "serialization_dom/cvsauint32.h"

#include "kov_core/sa/cabstractserializer.h"

namespace ksa {

cVSAUInt32::cVSAUInt32(unsigned int value) : tVSAValueElement(value) {}

cVSAUInt32::~cVSAUInt32() = default;

const char* cVSAUInt32::stTypeName() noexcept { return "UInt32"; }

const char* cVSAUInt32::typeName() const { return stTypeName(); }

void cVSAUInt32::serialize(cAbstractSerializer& s) const { s.store(value()); }

} // namespace ksa

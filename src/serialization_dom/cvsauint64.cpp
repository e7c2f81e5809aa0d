// ksa::cVSAUInt64: construction, type name and writing.
#include "serialization_dom/cvsauint64.h"

#include "kov_core/sa/cabstractserializer.h"

namespace ksa {

cVSAUInt64::cVSAUInt64(std::uint64_t value) : tVSAValueElement(value) {}

cVSAUInt64::~cVSAUInt64() = default;

const char* cVSAUInt64::stTypeName() noexcept { return "UInt64"; }

const char* cVSAUInt64::typeName() const { return stTypeName(); }

void cVSAUInt64::serialize(cAbstractSerializer& s) const { s.store(value()); }

} // namespace ksa

// ksa::cVSAUCString: construction, type name and writing.
#include "serialization_dom/cvsaucstring.h"

#include "kov_core/sa/cabstractserializer.h"

namespace ksa {

cVSAUCString::cVSAUCString(const kucs::cString& value) : tVSAValueElement(value) {}

cVSAUCString::~cVSAUCString() = default;

const char* cVSAUCString::stTypeName() noexcept { return "UCString"; }

const char* cVSAUCString::typeName() const { return stTypeName(); }

void cVSAUCString::serialize(cAbstractSerializer& s) const { s.store(value()); }

} // namespace ksa

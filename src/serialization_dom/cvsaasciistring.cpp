// ksa::cVSAAsciiString: construction, type name and writing.
#include "serialization_dom/cvsaasciistring.h"

#include "kov_core/sa/cabstractserializer.h"

namespace ksa {

cVSAAsciiString::cVSAAsciiString(const kstd::cAsciiString& value) : tVSAValueElement(value) {}

cVSAAsciiString::cVSAAsciiString(const char* text) : tVSAValueElement(std::in_place, text) {}

cVSAAsciiString::~cVSAAsciiString() = default;

const char* cVSAAsciiString::stTypeName() noexcept { return "AsciiString"; }

const char* cVSAAsciiString::typeName() const { return stTypeName(); }

void cVSAAsciiString::serialize(cAbstractSerializer& s) const { s.store(value()); }

} // namespace ksa

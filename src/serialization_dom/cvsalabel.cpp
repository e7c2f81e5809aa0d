// ksa::cVSALabel: construction, type name and writing.
#include "serialization_dom/cvsalabel.h"

#include "kov_core/sa/cabstractserializer.h"

namespace ksa {

cVSALabel::cVSALabel(const kstd::cAsciiString& value) : mName(value) {}

cVSALabel::cVSALabel(const char* name) : mName(name) {}

cVSALabel::cVSALabel(const cVSASharedString& name) noexcept : mName(name) {}

cVSALabel::~cVSALabel() = default;

const char* cVSALabel::stTypeName() noexcept { return "Label"; }

const char* cVSALabel::typeName() const { return stTypeName(); }

void cVSALabel::serialize(cAbstractSerializer& s) const { s.newLabel(value()); }

} // namespace ksa

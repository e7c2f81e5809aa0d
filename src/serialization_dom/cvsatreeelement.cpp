// The base of the value-tree elements: every class query answers null here.
#include "serialization_dom/cvsatreeelement.h"

namespace ksa {

cVSATreeElement::~cVSATreeElement() = default;

void cVSATreeElement::serializeChildren(cAbstractSerializer&) const {}

const cVSALabel* cVSATreeElement::isLabel() const { return nullptr; }
cVSALabel* cVSATreeElement::isLabel() { return nullptr; }
const cVSAContext* cVSATreeElement::isContext() const { return nullptr; }
cVSAContext* cVSATreeElement::isContext() { return nullptr; }
const cVSAAsciiString* cVSATreeElement::isAsciiString() const { return nullptr; }
cVSAAsciiString* cVSATreeElement::isAsciiString() { return nullptr; }
const cVSARawByteArray* cVSATreeElement::isRawByteArray() const { return nullptr; }
cVSARawByteArray* cVSATreeElement::isRawByteArray() { return nullptr; }
const cVSAUInt32* cVSATreeElement::isUInt32() const { return nullptr; }
cVSAUInt32* cVSATreeElement::isUInt32() { return nullptr; }
const cVSAInt32* cVSATreeElement::isInt32() const { return nullptr; }
cVSAInt32* cVSATreeElement::isInt32() { return nullptr; }
const cVSAUInt64* cVSATreeElement::isUInt64() const { return nullptr; }
cVSAUInt64* cVSATreeElement::isUInt64() { return nullptr; }
const cVSAInt64* cVSATreeElement::isInt64() const { return nullptr; }
cVSAInt64* cVSATreeElement::isInt64() { return nullptr; }
const cVSABool* cVSATreeElement::isBool() const { return nullptr; }
cVSABool* cVSATreeElement::isBool() { return nullptr; }
const cVSAChar* cVSATreeElement::isChar() const { return nullptr; }
cVSAChar* cVSATreeElement::isChar() { return nullptr; }
const cVSAUChar* cVSATreeElement::isUChar() const { return nullptr; }
cVSAUChar* cVSATreeElement::isUChar() { return nullptr; }
const cVSADouble* cVSATreeElement::isDouble() const { return nullptr; }
cVSADouble* cVSATreeElement::isDouble() { return nullptr; }
const cVSAUCString* cVSATreeElement::isUCString() const { return nullptr; }
cVSAUCString* cVSATreeElement::isUCString() { return nullptr; }

} // namespace ksa

// The labelled type mismatch: its message replaces the plain mismatch text; copies.
#include "kov_core/sa/clabeledtypemissmatchexception.h"

#include "kov_core/ucs/climessage.h"

namespace ksa {

cLabeledTypeMissmatchException::cLabeledTypeMissmatchException(
    const kstd::cAsciiString& assignedType, const kstd::cAsciiString& expectedType,
    const kstd::cAsciiString& lastLabel)
    : cTypeMissmatchException(assignedType, expectedType), mLastLabel(lastLabel) {
    kucs::cLIMessage message;
    message << "$KTR$Type mismatch: Expecting type \"%expected%\" but got object of type "
               "\"%got%\" - last label was \"%label%\"!"
            << expectedType << assignedType << mLastLabel;
    setMsg(message);
}

cLabeledTypeMissmatchException::cLabeledTypeMissmatchException(
    const cLabeledTypeMissmatchException& other)
    : cTypeMissmatchException(other), mLastLabel(other.mLastLabel) {}

cLabeledTypeMissmatchException&
cLabeledTypeMissmatchException::operator=(const cLabeledTypeMissmatchException& other) {
    cLabeledTypeMissmatchException copy(other);
    swap(copy);
    return *this;
}

cLabeledTypeMissmatchException::~cLabeledTypeMissmatchException() = default;

void cLabeledTypeMissmatchException::swap(cLabeledTypeMissmatchException& other) noexcept {
    cTypeMissmatchException::swap(other);
    mLastLabel.swap(other.mLastLabel);
}

kstd::cAbstractException* cLabeledTypeMissmatchException::createObject() const {
    return new cLabeledTypeMissmatchException(*this);
}

kstd::cAsciiString cLabeledTypeMissmatchException::typeName() const {
    return "cLabeledTypeMissmatchException";
}

} // namespace ksa

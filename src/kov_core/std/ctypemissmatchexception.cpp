// The type-mismatch exception: its message replaces the type-error text; copies.
#include "kov_core/std/ctypemissmatchexception.h"

namespace kstd {

cTypeMissmatchException::cTypeMissmatchException(const cAsciiString& assignedType,
                                                 const cAsciiString& expectedType)
    : cTypeErrorException(assignedType), mAssignedType(assignedType), mExpectedType(expectedType) {
    kucs::cLIMessage message;
    message << "$KTR$Type mismatch: Expecting type \"%expected%\" but got object of type "
               "\"%got%\"!"
            << mExpectedType << mAssignedType;
    setMsg(message);
}

cTypeMissmatchException::cTypeMissmatchException(const cTypeMissmatchException& other)
    : cTypeErrorException(other), mAssignedType(other.mAssignedType),
      mExpectedType(other.mExpectedType) {}

cTypeMissmatchException& cTypeMissmatchException::operator=(const cTypeMissmatchException& other) {
    cTypeMissmatchException copy(other);
    swap(copy);
    return *this;
}

cTypeMissmatchException::~cTypeMissmatchException() = default;

void cTypeMissmatchException::swap(cTypeMissmatchException& other) noexcept {
    cTypeErrorException::swap(other);
    mAssignedType.swap(other.mAssignedType);
    mExpectedType.swap(other.mExpectedType);
}

cAbstractException* cTypeMissmatchException::createObject() const {
    return new cTypeMissmatchException(*this);
}

cAsciiString cTypeMissmatchException::typeName() const { return "cTypeMissmatchException"; }

} // namespace kstd

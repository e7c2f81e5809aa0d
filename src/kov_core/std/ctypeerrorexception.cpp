// The type-error exception: message, field and copies.
#include "kov_core/std/ctypeerrorexception.h"

namespace kstd {

cTypeErrorException::cTypeErrorException(const cAsciiString& type)
    : cBugException(kucs::cLIMessage(), nullptr, 0), mTypeName(type) {
    kucs::cLIMessage message;
    message << "$KTR$Type error while deserializing of %type%!" << mTypeName;
    setMsg(message);
}

cTypeErrorException::cTypeErrorException(const cTypeErrorException& other)
    : cBugException(other), mTypeName(other.mTypeName) {}

cTypeErrorException& cTypeErrorException::operator=(const cTypeErrorException& other) {
    cTypeErrorException copy(other);
    swap(copy);
    return *this;
}

cTypeErrorException::~cTypeErrorException() = default;

void cTypeErrorException::swap(cTypeErrorException& other) noexcept {
    cBugException::swap(other);
    mTypeName.swap(other.mTypeName);
}

cAbstractException* cTypeErrorException::createObject() const {
    return new cTypeErrorException(*this);
}

cAsciiString cTypeErrorException::typeName() const { return "cTypeErrorException"; }

} // namespace kstd

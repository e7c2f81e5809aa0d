// The interface dependency without a match: message, copies and type name.
#include "kov_core/kcs/cunmatchedinterfaceexception.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"

namespace kcs {

namespace {
kucs::cLIMessage textMessage() {
    kucs::cLIMessage message;
    message << "$KTR$Unmatched interface!";
    return message;
}
} // namespace

cUnmatchedInterfaceException::cUnmatchedInterfaceException()
    : kstd::cRuntimeException(textMessage(), nullptr, 0) {}

cUnmatchedInterfaceException::cUnmatchedInterfaceException(
    const cUnmatchedInterfaceException& other) = default;

cUnmatchedInterfaceException&
cUnmatchedInterfaceException::operator=(const cUnmatchedInterfaceException& other) {
    cUnmatchedInterfaceException copy(other);
    swap(copy);
    return *this;
}

cUnmatchedInterfaceException::~cUnmatchedInterfaceException() = default;

void cUnmatchedInterfaceException::swap(cUnmatchedInterfaceException& other) noexcept {
    kstd::cRuntimeException::swap(other);
}

kstd::cAbstractException* cUnmatchedInterfaceException::createObject() const {
    return new cUnmatchedInterfaceException(*this);
}

kstd::cAsciiString cUnmatchedInterfaceException::typeName() const {
    return "cUnmatchedInterfaceException";
}

} // namespace kcs

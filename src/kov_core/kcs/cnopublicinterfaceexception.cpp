// The object that no component offers as an interface: message, copies and type name.
#include "kov_core/kcs/cnopublicinterfaceexception.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"

namespace kcs {

namespace {
kucs::cLIMessage textMessage() {
    kucs::cLIMessage message;
    message << "$KTR$No public interface!";
    return message;
}
} // namespace

cNoPublicInterfaceException::cNoPublicInterfaceException()
    : kstd::cBugException(textMessage(), nullptr, 0) {}

cNoPublicInterfaceException::cNoPublicInterfaceException(const cNoPublicInterfaceException& other) =
    default;

cNoPublicInterfaceException&
cNoPublicInterfaceException::operator=(const cNoPublicInterfaceException& other) {
    cNoPublicInterfaceException copy(other);
    swap(copy);
    return *this;
}

cNoPublicInterfaceException::~cNoPublicInterfaceException() = default;

void cNoPublicInterfaceException::swap(cNoPublicInterfaceException& other) noexcept {
    kstd::cBugException::swap(other);
}

kstd::cAbstractException* cNoPublicInterfaceException::createObject() const {
    return new cNoPublicInterfaceException(*this);
}

kstd::cAsciiString cNoPublicInterfaceException::typeName() const {
    return "cNoPublicInterfaceException";
}

} // namespace kcs

// The no-such-module exception: message, copies and type name.
#include "kov_core/kcs/cnosuchmoduleexception.h"

#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"

#include <utility>

namespace kcs {

namespace {
kucs::cLIMessage notFound(const kstd::cAsciiString& addr) {
    kucs::cLIMessage message;
    message << "$KTR$Module (%addr%) not found!" << addr;
    return message;
}
} // namespace

cNoSuchModuleException::cNoSuchModuleException(const cComponentAddr& address)
    : kstd::cBugException(notFound(address.toString()), nullptr, 0), mAddress(address) {}

cNoSuchModuleException::cNoSuchModuleException(const cComponentLocation& location)
    : kstd::cBugException(notFound(location.toString()), nullptr, 0), mAddress(location.address()) {
}

cNoSuchModuleException::cNoSuchModuleException(const kstd::cAsciiString& context)
    : kstd::cBugException(notFound(context), nullptr, 0) {}

cNoSuchModuleException::cNoSuchModuleException(const cNoSuchModuleException& other) = default;

cNoSuchModuleException& cNoSuchModuleException::operator=(const cNoSuchModuleException& other) {
    cNoSuchModuleException copy(other);
    swap(copy);
    return *this;
}

cNoSuchModuleException::~cNoSuchModuleException() = default;

void cNoSuchModuleException::swap(cNoSuchModuleException& other) noexcept {
    kstd::cBugException::swap(other);
    std::swap(mAddress, other.mAddress);
}

kstd::cAbstractException* cNoSuchModuleException::createObject() const {
    return new cNoSuchModuleException(*this);
}

kstd::cAsciiString cNoSuchModuleException::typeName() const { return "cNoSuchModuleException"; }

} // namespace kcs

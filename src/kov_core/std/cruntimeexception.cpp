// The runtime exception: message handling, copies and the element record.
#include "kov_core/std/cruntimeexception.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"

#include <utility>

namespace kstd {

cRuntimeException::cRuntimeException(const kucs::cLIMessage& message, const char* file,
                                     unsigned int line)
    : cAbstractException("runtime", Runtime, file, line), mMessage(message) {}

cRuntimeException::cRuntimeException(kucs::cLIMessage&& message, const char* file,
                                     unsigned int line)
    : cAbstractException("runtime", Runtime, file, line) {
    mMessage.swap(message);
}

cRuntimeException::cRuntimeException() : cAbstractException("runtime", Runtime, "unknown", 0) {}

cRuntimeException::cRuntimeException(const cRuntimeException& other)
    : cAbstractException(other), mMessage(other.mMessage) {}

cRuntimeException::cRuntimeException(cRuntimeException&& other)
    : cAbstractException(std::move(other)) {
    mMessage.swap(other.mMessage);
}

cRuntimeException& cRuntimeException::operator=(const cRuntimeException& other) {
    cRuntimeException copy(other);
    swap(copy);
    return *this;
}

cRuntimeException& cRuntimeException::operator=(cRuntimeException&& other) {
    cRuntimeException moved(std::move(other));
    swap(moved);
    return *this;
}

cRuntimeException::~cRuntimeException() = default;

void cRuntimeException::swap(cRuntimeException& other) noexcept {
    cAbstractException::swap(other);
    mMessage.swap(other.mMessage);
}

cAbstractException* cRuntimeException::createObject() const { return new cRuntimeException(*this); }

cAsciiString cRuntimeException::typeName() const { return "cRuntimeException"; }

const kucs::cLIMessage* cRuntimeException::liMessage() const { return &mMessage; }

void cRuntimeException::store(ksa::cAbstractSerializer& s) const {
    cAbstractException::store(s);
    mMessage >> s;
}

void cRuntimeException::load(ksa::cAbstractDeserializer& d) {
    cAbstractException::load(d);
    mMessage << d;
}

void cRuntimeException::setMsg(const kucs::cLIMessage& message) { mMessage = message; }

} // namespace kstd

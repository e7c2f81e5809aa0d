// The bug exception: message handling, copies and the element record.
#include "kov_core/std/cbugexception.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"

namespace kstd {

cBugException::cBugException(const kucs::cLIMessage& message, const char* file, unsigned int line)
    : cAbstractException("bug", Bug, file, line), mMessage(message) {}

cBugException::cBugException() : cAbstractException("bug", Bug, "unknown", 0) {}

cBugException::cBugException(const cBugException& other)
    : cAbstractException(other), mMessage(other.mMessage) {}

cBugException& cBugException::operator=(const cBugException& other) {
    cBugException copy(other);
    swap(copy);
    return *this;
}

cBugException::~cBugException() = default;

void cBugException::swap(cBugException& other) noexcept {
    cAbstractException::swap(other);
    mMessage.swap(other.mMessage);
}

cAbstractException* cBugException::createObject() const { return new cBugException(*this); }

cAsciiString cBugException::typeName() const { return "cBugException"; }

const kucs::cLIMessage* cBugException::liMessage() const { return &mMessage; }

void cBugException::store(ksa::cAbstractSerializer& s) const {
    cAbstractException::store(s);
    mMessage >> s;
}

void cBugException::load(ksa::cAbstractDeserializer& d) {
    cAbstractException::load(d);
    mMessage << d;
}

void cBugException::setMsg(const kucs::cLIMessage& message) { mMessage = message; }

void cBugException::throwAssertionFailed(const char* operation, const char* file,
                                         unsigned int line) {
    kucs::cLIMessage message;
    message << "$KTR$Assertion failed in file %file%:%line%. (%operation%)!"
            << (file ? file : "unknown file") << line << (operation ? operation : "unknown");
    throw cBugException(message, nullptr, 0);
}

} // namespace kstd

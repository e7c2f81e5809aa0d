// The out-of-bounds exception: the message chosen by the names given, copies.
#include "kov_core/std/coutofboundsexception.h"

namespace kstd {

cOutOfBoundsException::cOutOfBoundsException(const char* container, const char* operation)
    : cBugException(kucs::cLIMessage(), "unknown", 0), mContainer(container),
      mOperation(operation) {
    kucs::cLIMessage message;
    if (container && operation)
        message << "$KTR$Out of bounds condition detected in \"%container%\" while executing "
                   "\"%operation%\"!"
                << mContainer << mOperation;
    else if (container)
        message << "$KTR$Out of bounds condition detected in \"%container%\"!" << mContainer;
    else
        message << "$KTR$Out of bounds condition detected!";
    setMsg(message);
}

cOutOfBoundsException::cOutOfBoundsException(const cOutOfBoundsException& other)
    : cBugException(other), mContainer(other.mContainer), mOperation(other.mOperation) {}

cOutOfBoundsException& cOutOfBoundsException::operator=(const cOutOfBoundsException& other) {
    cOutOfBoundsException copy(other);
    swap(copy);
    return *this;
}

cOutOfBoundsException::~cOutOfBoundsException() = default;

void cOutOfBoundsException::swap(cOutOfBoundsException& other) noexcept {
    cBugException::swap(other);
    mContainer.swap(other.mContainer);
    mOperation.swap(other.mOperation);
}

cAbstractException* cOutOfBoundsException::createObject() const {
    return new cOutOfBoundsException(*this);
}

cAsciiString cOutOfBoundsException::typeName() const { return "cOutOfBoundsException"; }

} // namespace kstd

// The unsupported-platform exception: message, field and copies.
#include "kov_core/pi/cunsupportedplatformexception.h"

namespace kpi {

cUnsupportedPlatformException::cUnsupportedPlatformException(const kstd::cAsciiString& operation)
    : kstd::cBugException(kucs::cLIMessage(), nullptr, 0), mOperation(operation) {
    kucs::cLIMessage message;
    message << "$KTR$Operation (\"%operation%\") not supported for this platform!" << mOperation;
    setMsg(message);
}

cUnsupportedPlatformException::cUnsupportedPlatformException(
    const cUnsupportedPlatformException& other)
    : kstd::cBugException(other), mOperation(other.mOperation) {}

cUnsupportedPlatformException&
cUnsupportedPlatformException::operator=(const cUnsupportedPlatformException& other) {
    cUnsupportedPlatformException copy(other);
    swap(copy);
    return *this;
}

cUnsupportedPlatformException::~cUnsupportedPlatformException() = default;

void cUnsupportedPlatformException::swap(cUnsupportedPlatformException& other) noexcept {
    kstd::cBugException::swap(other);
    mOperation.swap(other.mOperation);
}

kstd::cAbstractException* cUnsupportedPlatformException::createObject() const {
    return new cUnsupportedPlatformException(*this);
}

kstd::cAsciiString cUnsupportedPlatformException::typeName() const {
    return "cUnsupportedPlatformException";
}

} // namespace kpi

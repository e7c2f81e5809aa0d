// Runtime errors of running scripts.
#include "kov_sl/core/cruntimeerrorexception.h"

#include "kov_core/std/casciistring.h"

namespace ksl {

cRuntimeErrorException::cRuntimeErrorException(const kucs::cLIMessage& message, int code)
    : kstd::cRuntimeException(message, nullptr, 0), miErrorCode(code) {}

cRuntimeErrorException::cRuntimeErrorException(const cRuntimeErrorException& other) = default;

cRuntimeErrorException& cRuntimeErrorException::operator=(const cRuntimeErrorException& other) {
    if (this != &other) {
        kstd::cRuntimeException::operator=(other);
        miErrorCode = other.miErrorCode;
        mSecondMessage = other.mSecondMessage;
    }
    return *this;
}

cRuntimeErrorException::~cRuntimeErrorException() = default;

kstd::cAbstractException* cRuntimeErrorException::createObject() const {
    return new cRuntimeErrorException(*this);
}

kstd::cAsciiString cRuntimeErrorException::typeName() const { return staticTypeName(); }

kstd::cAsciiString cRuntimeErrorException::staticTypeName() {
    return "ksl::cRuntimeErrorException";
}

} // namespace ksl

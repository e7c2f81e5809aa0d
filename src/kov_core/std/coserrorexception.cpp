// The OS-error exception: messages with and without file, the linked system error text.
#include "kov_core/std/coserrorexception.h"

#include "kov_core/ucs/climessage.h"

#include <utility>

namespace kstd {

cOSErrorException::cOSErrorException()
    : cRuntimeException(kucs::cLIMessage(), "unknown", 0), mCode(0) {}

cOSErrorException::cOSErrorException(const cAsciiString& operation, int code)
    : cRuntimeException(kucs::cLIMessage(), "unknown", 0), mOperation(operation), mCode(code) {
    kucs::cLIMessage message;
    message << "$KTR$OS-Error while trying operation \"%operation%\"!" << mOperation;
    setMsg(message);
    linkErrorText();
}

cOSErrorException::cOSErrorException(const cAsciiString& operation, int code,
                                     const kucs::cString& file)
    : cRuntimeException(kucs::cLIMessage(), "unknown", 0), mOperation(operation), mCode(code),
      mFileName(file) {
    kucs::cLIMessage message;
    message << "$KTR$OS-Error while trying operation \"%operation%\" on file \"%file%\"!"
            << mOperation << mFileName;
    setMsg(message);
    linkErrorText();
}

cOSErrorException::cOSErrorException(const cOSErrorException& other)
    : cRuntimeException(other), mOperation(other.mOperation), mCode(other.mCode),
      mFileName(other.mFileName) {}

cOSErrorException& cOSErrorException::operator=(const cOSErrorException& other) {
    cOSErrorException copy(other);
    swap(copy);
    return *this;
}

cOSErrorException::~cOSErrorException() = default;

void cOSErrorException::swap(cOSErrorException& other) noexcept {
    cRuntimeException::swap(other);
    mOperation.swap(other.mOperation);
    std::swap(mCode, other.mCode);
    mFileName.swap(other.mFileName);
}

cAbstractException* cOSErrorException::createObject() const { return new cOSErrorException(*this); }

cAsciiString cOSErrorException::typeName() const { return "cOSErrorException"; }

void cOSErrorException::linkErrorText() {
    kucs::cLIMessage message;
    message << "$KTR$Error: \"%error%\"!" << kucs::cOSErrorCode{mCode};
    link(cRuntimeException(message, nullptr, 0));
}

} // namespace kstd

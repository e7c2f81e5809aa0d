// Number conversion error with its text and index.
#include "kov_core/std/cnumberconversionexception.h"

#include <utility>

namespace kstd {

cNumberConversionException::cNumberConversionException(const cAsciiString& text, unsigned int index)
    : cRuntimeException(kucs::cLIMessage(), nullptr, 0), mText(text), mIndex(index) {
    kucs::cLIMessage message;
    message << "$KTR$Number conversion error. \"%string%\" contains invalid characters at "
               "index %index%!"
            << mText << mIndex;
    setMsg(message);
}

cNumberConversionException&
cNumberConversionException::operator=(const cNumberConversionException& other) {
    cNumberConversionException copy(other);
    swap(copy);
    return *this;
}

cNumberConversionException::~cNumberConversionException() = default;

void cNumberConversionException::swap(cNumberConversionException& other) {
    cRuntimeException::swap(other);
    mText.swap(other.mText);
    std::swap(mIndex, other.mIndex);
}

cAbstractException* cNumberConversionException::createObject() const {
    return new cNumberConversionException(*this);
}

cAsciiString cNumberConversionException::typeName() const { return "cNumberConversionException"; }

} // namespace kstd

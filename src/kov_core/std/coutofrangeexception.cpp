// The out-of-range exception: the message chosen by the out-of-range type, copies.
#include "kov_core/std/coutofrangeexception.h"

#include "kov_core/std/lazymessagecopy.h"

#include <utility>

namespace kstd {

namespace {

const char* keyFor(cSTDExceptions::OutOfRangeType type) {
    switch (type) {
    case cSTDExceptions::Value:
        return "$KTR$Value out of range in %container% / %operation%. The value should be "
               "between %min% and %max% but is %index%!";
    case cSTDExceptions::Size:
        return "$KTR$Size is out of range in %container% / %operation%. The size must be a "
               "value %min% and %max% but is %size%!";
    case cSTDExceptions::IndexOrSize:
        return "$KTR$Index or size is out of range in %container% / %operation%. The value "
               "must be between %min% and %max% but is %value%!";
    case cSTDExceptions::EndValue:
        return "$KTR$End-value is out of range in %container% / %operation%. The value must "
               "be between %min% and %max% but is %value%!";
    default:
        return "$KTR$Index out of range in %container% / %operation%. The index should be "
               "between %min% - %max% but is %index%!";
    }
}

} // namespace

cOutOfRangeException::cOutOfRangeException(const char* container, const char* operation,
                                           cSTDExceptions::OutOfRangeType type, std::int64_t value,
                                           std::int64_t min, std::int64_t max)
    : mRangeType(type), mValue(value), mMin(min), mMax(max),
      mContainer(container ? container : "unknown"), mOperation(operation ? operation : "unknown") {
    // Most range errors are caught without reading the message: it is built when read.
    setMsgLater();
}

void cOutOfRangeException::fillMessage(kucs::cLIMessage& message) const {
    message << keyFor(mRangeType) << mContainer.c_str() << mOperation.c_str() << mMin << mMax
            << mValue;
}

cOutOfRangeException::cOutOfRangeException(const cOutOfRangeException& other)
    : cBugException(lazymessage::copiedWhole(other)), mRangeType(other.mRangeType),
      mValue(other.mValue), mMin(other.mMin), mMax(other.mMax), mContainer(other.mContainer),
      mOperation(other.mOperation) {}

cOutOfRangeException::cOutOfRangeException(cOutOfRangeException&& other)
    : cBugException(lazymessage::movedWhole(other)), mRangeType(other.mRangeType),
      mValue(other.mValue), mMin(other.mMin), mMax(other.mMax) {
    mContainer.swap(other.mContainer);
    mOperation.swap(other.mOperation);
}

cOutOfRangeException& cOutOfRangeException::operator=(const cOutOfRangeException& other) {
    cOutOfRangeException copy(other);
    swap(copy);
    return *this;
}

cOutOfRangeException& cOutOfRangeException::operator=(cOutOfRangeException&& other) {
    cOutOfRangeException moved(std::move(other));
    swap(moved);
    return *this;
}

cOutOfRangeException::~cOutOfRangeException() = default;

void cOutOfRangeException::swap(cOutOfRangeException& other) noexcept {
    cBugException::swap(other);
    std::swap(mRangeType, other.mRangeType);
    std::swap(mValue, other.mValue);
    std::swap(mMin, other.mMin);
    std::swap(mMax, other.mMax);
    mContainer.swap(other.mContainer);
    mOperation.swap(other.mOperation);
}

cAbstractException* cOutOfRangeException::createObject() const {
    return new cOutOfRangeException(*this);
}

cAsciiString cOutOfRangeException::typeName() const { return "cOutOfRangeException"; }

} // namespace kstd

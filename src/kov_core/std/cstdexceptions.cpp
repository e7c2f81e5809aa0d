// First body of the standard exceptions: messages are filled untranslated, in order.
#include "kov_core/std/cstdexceptions.h"

#include <initializer_list>

namespace kstd {

namespace {

/// Replaces the %name% placeholders of key, in order, by the given values; "$KTR$" stays.
std::string fill(const char* key, std::initializer_list<std::string> values) {
    std::string out;
    auto next = values.begin();
    for (const char* p = key; *p; ++p) {
        if (*p == '%') {
            const char* end = p + 1;
            while (*end && *end != '%')
                ++end;
            if (*end == '%' && end != p + 1) {
                out += next != values.end() ? *next++ : std::string("???");
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

const char* orUnknown(const char* s) { return s ? s : "unknown"; }

} // namespace

cBugException::cBugException(const std::string& message, const char* file, unsigned int line)
    : cAbstractException("bug", Bug, file, line), mMessage(message) {}
cBugException::cBugException() : cAbstractException("bug", Bug, "unknown", 0) {}
cAbstractException* cBugException::createObject() const { return new cBugException(*this); }
const char* cBugException::typeName() const { return "cBugException"; }

void cBugException::throwAssertionFailed(const char* operation, const char* file,
                                         unsigned int line) {
    throw cBugException(fill("$KTR$Assertion failed in file %file%:%line%. (%operation%)!",
                             {file ? file : "unknown file", std::to_string(line),
                              orUnknown(operation)}),
                        nullptr, 0);
}

cRuntimeException::cRuntimeException(const std::string& message, const char* file,
                                     unsigned int line)
    : cAbstractException("runtime", Runtime, file, line), mMessage(message) {}
cRuntimeException::cRuntimeException() : cAbstractException("runtime", Runtime, "unknown", 0) {}
cAbstractException* cRuntimeException::createObject() const {
    return new cRuntimeException(*this);
}
const char* cRuntimeException::typeName() const { return "cRuntimeException"; }

cOutOfBoundsException::cOutOfBoundsException(const char* container, const char* operation)
    : cBugException(std::string(), "unknown", 0), mContainer(container ? container : ""),
      mOperation(operation ? operation : "") {
    if (container && operation)
        setMsg(fill("$KTR$Out of bounds condition detected in \"%container%\" while executing "
                    "\"%operation%\"!",
                    {mContainer, mOperation}));
    else if (container)
        setMsg(fill("$KTR$Out of bounds condition detected in \"%container%\"!", {mContainer}));
    else
        setMsg("$KTR$Out of bounds condition detected!");
}
cAbstractException* cOutOfBoundsException::createObject() const {
    return new cOutOfBoundsException(*this);
}
const char* cOutOfBoundsException::typeName() const { return "cOutOfBoundsException"; }

cOutOfRangeException::cOutOfRangeException(const char* container, const char* operation,
                                           OutOfRangeType type, std::int64_t value,
                                           std::int64_t min, std::int64_t max)
    : cBugException(std::string(), "unknown", 0), mRangeType(type), mValue(value), mMin(min),
      mMax(max), mContainer(orUnknown(container)), mOperation(orUnknown(operation)) {
    const char* key;
    switch (type) {
    case Value:
        key = "$KTR$Value out of range in %container% / %operation%. The value should be "
              "between %min% and %max% but is %index%!";
        break;
    case Size:
        key = "$KTR$Size is out of range in %container% / %operation%. The size must be a value "
              "%min% and %max% but is %size%!";
        break;
    case IndexOrSize:
        key = "$KTR$Index or size is out of range in %container% / %operation%. The value must "
              "be between %min% and %max% but is %value%!";
        break;
    case EndValue:
        key = "$KTR$End-value is out of range in %container% / %operation%. The value must be "
              "between %min% and %max% but is %value%!";
        break;
    default:
        key = "$KTR$Index out of range in %container% / %operation%. The index should be "
              "between %min% - %max% but is %index%!";
        break;
    }
    setMsg(fill(key, {mContainer, mOperation, std::to_string(min), std::to_string(max),
                      std::to_string(value)}));
}
cAbstractException* cOutOfRangeException::createObject() const {
    return new cOutOfRangeException(*this);
}
const char* cOutOfRangeException::typeName() const { return "cOutOfRangeException"; }

void cSTDExceptions::throwCoreBug(const char* bug, const char* file, unsigned int line) {
    throw cBugException(fill("$KTR$Bug (\"%bug%\") detected!", {bug ? bug : ""}), file, line);
}

void cSTDExceptions::throwAssertionFailed(const char* operation, const char* file,
                                          unsigned int line) {
    cBugException::throwAssertionFailed(operation, file, line);
}

void cSTDExceptions::throwUnsupportedOperation(const char* operation) {
    throw cBugException(
        fill("$KTR$The operation \"%s%\" is not supported!", {operation ? operation : ""}),
        nullptr, 0);
}

void cSTDExceptions::throwUnexpectedEndOfInput() {
    throw cRuntimeException("$KTR$Unexpected end of input!", nullptr, 0);
}

void cSTDExceptions::throwOutOfBounds(const char* container, const char* operation) {
    throw cOutOfBoundsException(container, operation);
}

void cSTDExceptions::throwElementNotFound(const char* container, const char* operation) {
    throw cBugException(fill("$KTR$Element could not be found in \"%container%\" while "
                             "operation \"%operation%\"!",
                             {orUnknown(container), orUnknown(operation)}),
                        nullptr, 0);
}

void cSTDExceptions::throwOutOfRange(const char* container, const char* operation,
                                     OutOfRangeType type, std::int64_t value, std::int64_t min,
                                     std::int64_t max) {
    throw cOutOfRangeException(container, operation, type, value, min, max);
}

} // namespace kstd

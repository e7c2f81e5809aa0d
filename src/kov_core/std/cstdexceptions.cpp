// The standard throw functions: messages filled in placeholder order, and the stack trace
// written to the debug output before range errors and failed assertions.
#include "kov_core/std/cstdexceptions.h"

#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/pistacktrace.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/coutofboundsexception.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/ctextparseexception.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kstd {

namespace {

constexpr const char* cSTDExceptionsModule = "kov_core/std/cstdexceptions";

const char* orUnknown(const char* s) { return s ? s : "unknown"; }

/// Writes the caller's stack trace as one debug message under the debug output's lock.
/// Neither inlined nor left by a tail call: its frame heads the trace, as it always has.
[[gnu::noinline]] void writeStackTrace(unsigned int line) {
    piWriteStackTrace(kpi::system().debugOut, cSTDExceptionsModule, line);
    asm volatile("");
}

} // namespace

void cSTDExceptions::throwCoreBug(const char* bug, const char* file, unsigned int line) {
    kucs::cLIMessage message;
    message << "$KTR$Bug (\"%bug%\") detected!" << bug;
    throw cBugException(message, file, line);
}

void cSTDExceptions::throwAssertionFailed(const char* operation, const char* file,
                                          unsigned int line) {
    writeStackTrace(__LINE__);
    cBugException::throwAssertionFailed(operation, file, line);
}

void cSTDExceptions::throwUnsupportedOperation(const cAsciiString& operation) {
    kucs::cLIMessage message;
    message << "$KTR$The operation \"%s%\" is not supported!" << operation;
    throw cBugException(message, nullptr, 0);
}

void cSTDExceptions::throwUnexpectedEndOfInput() {
    kucs::cLIMessage message;
    message << "$KTR$Unexpected end of input!";
    throw cRuntimeException(message, nullptr, 0);
}

void cSTDExceptions::throwOutOfBounds(const char* container, const char* operation) {
    throw cOutOfBoundsException(container, operation);
}

void cSTDExceptions::throwElementNotFound(const char* container, const char* operation) {
    kucs::cLIMessage message;
    message << "$KTR$Element could not be found in \"%container%\" while operation "
               "\"%operation%\"!"
            << orUnknown(container) << orUnknown(operation);
    throw cBugException(message, nullptr, 0);
}

void cSTDExceptions::throwOutOfRange(const char* container, const char* operation,
                                     OutOfRangeType type, std::int64_t value, std::int64_t min,
                                     std::int64_t max) {
    writeStackTrace(__LINE__);
    throw cOutOfRangeException(container, operation, type, value, min, max);
}

cOutOfRangeException cSTDExceptions::outOfRange(const char* container, const char* operation,
                                                OutOfRangeType type, std::int64_t value,
                                                std::int64_t min, std::int64_t max) {
    writeStackTrace(__LINE__);
    return cOutOfRangeException(container, operation, type, value, min, max);
}

void cSTDExceptions::throwInvalidDecimalBase(int base, int min, int max) {
    kucs::cLIMessage message;
    message << "$KTR$Invalid base for a decimal. The base must be between %min% and %max% but "
               "is %base%!"
            << min << max << base;
    throw cRuntimeException(message, nullptr, 0);
}

void cSTDExceptions::throwInvalidDecimal(const kucs::cString& text, unsigned int index) {
    kucs::cLIMessage message;
    message << "$KTR$Invalid decimal number (\"%string%\"). Character at index %index% not "
               "points to digit!"
            << text << index;
    throw cRuntimeException(message, nullptr, 0);
}

void cSTDExceptions::throwTextParseError(const kucs::cLIMessage& message,
                                         const cAsciiString& format, const kucs::cString& fileName,
                                         unsigned int row, unsigned int column) {
    throw cTextParseException(message, format, fileName, row, column);
}

void cSTDExceptions::throwWrongAnyDereference(const cAsciiString& type,
                                              const cAsciiString& contains) {
    cTypeMissmatchException e(contains, type);
    kucs::cLIMessage message;
    message << "$KTR$User requested object of wrong type (\"%type%\") from type cAny which "
               "contains \"%contains%\"!"
            << type << contains;
    e.link(cRuntimeException(message, nullptr, 0));
    throw e;
}

} // namespace kstd

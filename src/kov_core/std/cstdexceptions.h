// kstd::cSTDExceptions, the static throw functions through which the system raises its
// standard failures (range and bounds errors, assertions, unsupported operations, parse
// errors), and the KSTD_ASSERT check. The classes with added fields have headers of their
// own: coutofrangeexception.h, coutofboundsexception.h, coserrorexception.h,
// ctextparseexception.h, ctypemissmatchexception.h.
#pragma once

#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <cstdint>

namespace kucs {
class cLIMessage;
class cString;
} // namespace kucs

namespace kstd {

class cAsciiString;
class cOutOfRangeException;

/// Static throw functions; none returns (outOfRange makes an error instead of throwing it).
/// Messages are filled untranslated; null names become "unknown" (or "unknown file") where
/// stated.
class cSTDExceptions {
public:
    /// What kind of number was out of range; selects the message text.
    enum OutOfRangeType : int { Index = 0, Value = 1, Size = 2, IndexOrSize = 3, EndValue = 4 };

    /// cBugException "Bug ("<bug>") detected!" at the given source location.
    [[noreturn]] static void throwCoreBug(const char* bug, const char* file, unsigned int line);
    /// Writes a stack trace to the debug output, then throws cBugException "Assertion failed
    /// in file <file>:<line>. (<operation>)!" without source location.
    [[noreturn]] static void throwAssertionFailed(const char* operation, const char* file,
                                                  unsigned int line);
    /// cBugException "The operation "<operation>" is not supported!".
    [[noreturn]] static void throwUnsupportedOperation(const cAsciiString& operation);
    /// cRuntimeException "Unexpected end of input!".
    [[noreturn]] static void throwUnexpectedEndOfInput();
    /// cOutOfBoundsException naming container and operation.
    [[noreturn]] static void throwOutOfBounds(const char* container, const char* operation);
    /// cBugException "Element could not be found in "<container>" while operation
    /// "<operation>"!".
    [[noreturn]] static void throwElementNotFound(const char* container, const char* operation);
    /// Writes a stack trace to the debug output, then throws cOutOfRangeException.
    [[noreturn]] static void throwOutOfRange(const char* container, const char* operation,
                                             OutOfRangeType type, std::int64_t value,
                                             std::int64_t min, std::int64_t max);
    /// The error throwOutOfRange throws, with the stack trace written the same way, for a
    /// caller that hands it on without throwing it.
    [[nodiscard]] static cOutOfRangeException outOfRange(const char* container,
                                                         const char* operation, OutOfRangeType type,
                                                         std::int64_t value, std::int64_t min,
                                                         std::int64_t max);
    /// cRuntimeException: a number base outside [min, max].
    [[noreturn]] static void throwInvalidDecimalBase(int base, int min, int max);
    /// cRuntimeException: the character of text at index is no digit.
    [[noreturn]] static void throwInvalidDecimal(const kucs::cString& text, unsigned int index);
    /// cTextParseException with these values.
    [[noreturn]] static void throwTextParseError(const kucs::cLIMessage& message,
                                                 const cAsciiString& format,
                                                 const kucs::cString& fileName, unsigned int row,
                                                 unsigned int column);
    /// cTypeMissmatchException (expected type, assigned type contains) with a linked
    /// cRuntimeException "User requested object of wrong type ...".
    [[noreturn]] static void throwWrongAnyDereference(const cAsciiString& type,
                                                      const cAsciiString& contains);
};

} // namespace kstd

/// Fails through cSTDExceptions::throwAssertionFailed with the condition text.
#define KSTD_ASSERT(cond, file)                                                                    \
    do {                                                                                           \
        if (!(cond)) [[unlikely]]                                                                  \
            ::kstd::cSTDExceptions::throwAssertionFailed(#cond, file, __LINE__);                   \
    } while (false)

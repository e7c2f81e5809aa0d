// The base library's exception classes and cSTDExceptions, the static throw functions
// through which the system raises its standard failures (range, bounds, assertions).
#pragma once

#include "kov_core/std/cabstractexception.h"

#include <cstdint>
#include <string>

namespace kstd {

/// A programming error. Carries a message text (the key with its values filled in).
class cBugException : public cAbstractException {
public:
    cBugException(const std::string& message, const char* file, unsigned int line);
    cBugException();

    [[nodiscard]] cAbstractException* createObject() const override;
    [[nodiscard]] const char* typeName() const override;
    /// The message with its values filled in, untranslated.
    [[nodiscard]] const std::string& message() const noexcept { return mMessage; }

    /// Throws a cBugException naming the failed condition, without a stack trace.
    [[noreturn]] static void throwAssertionFailed(const char* operation, const char* file,
                                                  unsigned int line);

protected:
    void setMsg(const std::string& message) { mMessage = message; }

private:
    std::string mMessage;
};

/// A failure that correct code must expect.
class cRuntimeException : public cAbstractException {
public:
    cRuntimeException(const std::string& message, const char* file, unsigned int line);
    cRuntimeException();

    [[nodiscard]] cAbstractException* createObject() const override;
    [[nodiscard]] const char* typeName() const override;
    [[nodiscard]] const std::string& message() const noexcept { return mMessage; }

protected:
    void setMsg(const std::string& message) { mMessage = message; }

private:
    std::string mMessage;
};

/// A range given by position and count that leaves the 32-bit space, or an inverted range.
class cOutOfBoundsException : public cBugException {
public:
    cOutOfBoundsException(const char* container = nullptr, const char* operation = nullptr);

    [[nodiscard]] cAbstractException* createObject() const override;
    [[nodiscard]] const char* typeName() const override;
    [[nodiscard]] const std::string& container() const noexcept { return mContainer; }
    [[nodiscard]] const std::string& operation() const noexcept { return mOperation; }

private:
    std::string mContainer;
    std::string mOperation;
};

class cSTDExceptions;

/// An index, value, size or end value outside [min, max].
class cOutOfRangeException : public cBugException {
public:
    enum OutOfRangeType : std::int32_t {
        Index = 0,
        Value = 1,
        Size = 2,
        IndexOrSize = 3,
        EndValue = 4
    };

    cOutOfRangeException(const char* container, const char* operation, OutOfRangeType type,
                         std::int64_t value, std::int64_t min, std::int64_t max);

    [[nodiscard]] cAbstractException* createObject() const override;
    [[nodiscard]] const char* typeName() const override;
    [[nodiscard]] OutOfRangeType outOfRangeType() const noexcept { return mRangeType; }
    [[nodiscard]] std::int64_t errornousValue() const noexcept { return mValue; }
    [[nodiscard]] std::int64_t minValue() const noexcept { return mMin; }
    [[nodiscard]] std::int64_t maxValue() const noexcept { return mMax; }
    [[nodiscard]] const std::string& container() const noexcept { return mContainer; }
    [[nodiscard]] const std::string& operation() const noexcept { return mOperation; }

private:
    OutOfRangeType mRangeType;
    std::int64_t mValue;
    std::int64_t mMin;
    std::int64_t mMax;
    std::string mContainer;
    std::string mOperation;
};

/// Static throw functions; none returns.
class cSTDExceptions {
public:
    using OutOfRangeType = cOutOfRangeException::OutOfRangeType;
    static constexpr OutOfRangeType Index = cOutOfRangeException::Index;
    static constexpr OutOfRangeType Value = cOutOfRangeException::Value;
    static constexpr OutOfRangeType Size = cOutOfRangeException::Size;
    static constexpr OutOfRangeType IndexOrSize = cOutOfRangeException::IndexOrSize;
    static constexpr OutOfRangeType EndValue = cOutOfRangeException::EndValue;

    [[noreturn]] static void throwCoreBug(const char* bug, const char* file, unsigned int line);
    [[noreturn]] static void throwAssertionFailed(const char* operation, const char* file,
                                                  unsigned int line);
    [[noreturn]] static void throwUnsupportedOperation(const char* operation);
    [[noreturn]] static void throwUnexpectedEndOfInput();
    [[noreturn]] static void throwOutOfBounds(const char* container, const char* operation);
    [[noreturn]] static void throwElementNotFound(const char* container, const char* operation);
    [[noreturn]] static void throwOutOfRange(const char* container, const char* operation,
                                             OutOfRangeType type, std::int64_t value,
                                             std::int64_t min, std::int64_t max);
};

} // namespace kstd

/// Fails through cSTDExceptions::throwAssertionFailed with the condition text.
#define KSTD_ASSERT(cond, file)                                                                    \
    do {                                                                                           \
        if (!(cond)) [[unlikely]]                                                                  \
            ::kstd::cSTDExceptions::throwAssertionFailed(#cond, file, __LINE__);                   \
    } while (false)

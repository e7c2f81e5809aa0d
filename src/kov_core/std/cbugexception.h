// kstd::cBugException: a programming error (wrong index, failed assertion, misuse of an
// interface) carrying a translatable message.
#pragma once

#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"

namespace kstd {

/// A programming error with what text "bug" and its message. Copies carry the same message.
class cBugException : public cAbstractException {
public:
    /// file may be null (no source location).
    cBugException(const kucs::cLIMessage& message, const char* file, unsigned int line);
    /// Source "unknown", line 0, empty message.
    cBugException();
    cBugException(const cBugException& other);
    /// Copy and swap.
    cBugException& operator=(const cBugException& other);
    ~cBugException() override;

    /// Exchanges the messages and the base parts.
    void swap(cBugException& other) noexcept;

    [[nodiscard]] cAbstractException* createObject() const override;
    /// "cBugException".
    [[nodiscard]] cAsciiString typeName() const override;
    [[nodiscard]] const kucs::cLIMessage* liMessage() const override;
    /// The base record followed by the message record.
    void store(ksa::cAbstractSerializer& s) const override;
    void load(ksa::cAbstractDeserializer& d) override;

    /// Throws a cBugException "Assertion failed in file <file>:<line>. (<operation>)!" with
    /// no source location; null file and operation read "unknown file" and "unknown". Writes
    /// no stack trace (cSTDExceptions::throwAssertionFailed does).
    [[noreturn]] static void throwAssertionFailed(const char* operation, const char* file,
                                                  unsigned int line);

protected:
    /// Replaces the message.
    void setMsg(const kucs::cLIMessage& message);

private:
    kucs::cLIMessage mMessage;
};

} // namespace kstd

// kstd::cBugException: a programming error (wrong index, failed assertion, misuse of an
// interface) carrying a translatable message.
#pragma once

#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"

namespace kstd {

/// A programming error with what text "bug" and its message. Copies carry the same message.
/// A subclass may leave the message to fillMessage (setMsgLater), so that a rejection caught
/// without reading it never builds it; it is built at the first read, record or copy.
class cBugException : public cAbstractException {
public:
    /// file may be null (no source location).
    cBugException(const kucs::cLIMessage& message, const char* file, unsigned int line);
    /// Source "unknown", line 0, empty message.
    cBugException();
    cBugException(const cBugException& other);
    /// Takes the message and the base parts. Like a copy, a plain (sliced) cBugException
    /// made from a subclass builds a message left to fillMessage first; a subclass's own
    /// move takes it unbuilt. Throws std::bad_alloc only, leaving other without history.
    cBugException(cBugException&& other);
    /// Copy and swap.
    cBugException& operator=(const cBugException& other);
    /// Move and swap.
    cBugException& operator=(cBugException&& other);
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
    /// Leaves the message to fillMessage, called once when it is first needed.
    void setMsgLater() noexcept { mMessagePending = true; }
    /// Writes the message of an exception that called setMsgLater into the empty message.
    /// This base writes nothing.
    virtual void fillMessage(kucs::cLIMessage& message) const;

private:
    /// The message, built first when it was left to fillMessage.
    const kucs::cLIMessage& message() const;

    mutable kucs::cLIMessage mMessage;
    mutable bool mMessagePending = false;
};

} // namespace kstd

// kstd::cRuntimeException: a failure that correct code must expect (a failed system call,
// bad input, a text that cannot be parsed), carrying a translatable message.
#pragma once

#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"

namespace kstd {

/// A run-time failure with what text "runtime" and its message. Copies carry the same
/// message.
class cRuntimeException : public cAbstractException {
public:
    /// file may be null (no source location).
    cRuntimeException(const kucs::cLIMessage& message, const char* file, unsigned int line);
    /// The same, taking the message over (message is left empty).
    cRuntimeException(kucs::cLIMessage&& message, const char* file, unsigned int line);
    /// Source "unknown", line 0, empty message.
    cRuntimeException();
    cRuntimeException(const cRuntimeException& other);
    /// Takes the message and the base parts. Throws std::bad_alloc only, leaving other
    /// without history.
    cRuntimeException(cRuntimeException&& other);
    /// Copy and swap.
    cRuntimeException& operator=(const cRuntimeException& other);
    /// Move and swap.
    cRuntimeException& operator=(cRuntimeException&& other);
    ~cRuntimeException() override;

    /// Exchanges the messages and the base parts.
    void swap(cRuntimeException& other) noexcept;

    [[nodiscard]] cAbstractException* createObject() const override;
    /// "cRuntimeException".
    [[nodiscard]] cAsciiString typeName() const override;
    [[nodiscard]] const kucs::cLIMessage* liMessage() const override;
    /// The base record followed by the message record.
    void store(ksa::cAbstractSerializer& s) const override;
    void load(ksa::cAbstractDeserializer& d) override;

protected:
    /// Replaces the message.
    void setMsg(const kucs::cLIMessage& message);

private:
    kucs::cLIMessage mMessage;
};

} // namespace kstd

// kstd::cOSErrorException: an operating-system call that failed, with a short operation
// name ("open", "seek", "startThread", ...) and the system's error code.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/cstring.h"

namespace kstd {

/// A failed system call. The code travels in a linked cRuntimeException ("Error: "<text>"!"),
/// whose message makes the system's text when it is shown, in the language of the locale
/// that shows it; the file name is only used for the message.
class cOSErrorException : public cRuntimeException {
public:
    /// Empty message and operation, code 0, source "unknown", line 0.
    cOSErrorException();
    /// "OS-Error while trying operation "<operation>"!" with the error text linked.
    cOSErrorException(const cAsciiString& operation, int code);
    /// "OS-Error while trying operation "<operation>" on file "<file>"!" with the error
    /// text linked.
    cOSErrorException(const cAsciiString& operation, int code, const kucs::cString& file);
    cOSErrorException(const cOSErrorException& other);
    /// Copy and swap.
    cOSErrorException& operator=(const cOSErrorException& other);
    ~cOSErrorException() override;

    /// Exchanges the added fields and the base parts.
    void swap(cOSErrorException& other) noexcept;

    [[nodiscard]] cAbstractException* createObject() const override;
    /// "cOSErrorException".
    [[nodiscard]] cAsciiString typeName() const override;

    [[nodiscard]] cAsciiString operation() const { return mOperation; }
    [[nodiscard]] int osErrorCode() const noexcept { return mCode; }

private:
    /// Links the cRuntimeException that carries the system's text for the code.
    void linkErrorText();

    cAsciiString mOperation;
    int mCode;
    kucs::cString mFileName;
};

} // namespace kstd

// ksl::cRuntimeErrorException: a runtime error of a running script with its code.
#pragma once

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace ksl {

/// Runtime error 1000 to 1602; the message is the base's (no source file, line 0).
class cRuntimeErrorException : public kstd::cRuntimeException {
public:
    cRuntimeErrorException(const kucs::cLIMessage& message, int code);
    cRuntimeErrorException(const cRuntimeErrorException& other);
    cRuntimeErrorException& operator=(const cRuntimeErrorException& other);
    ~cRuntimeErrorException() override;

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// staticTypeName().
    [[nodiscard]] kstd::cAsciiString typeName() const override;

    /// "ksl::cRuntimeErrorException".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] int errorCode() const noexcept { return miErrorCode; }

private:
    int miErrorCode;
    /// Kept empty and copied with the exception.
    kucs::cLIMessage mSecondMessage;
};

} // namespace ksl

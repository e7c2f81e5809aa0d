// ksl::cRuntimeErrorException: a runtime error of a running script with its code.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace ksl {

/// Runtime error 1000 to 1607; the message is the base's (no source file, line 0).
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

    /// Where the script failed: set once, by the first that knows it (later calls change
    /// nothing). Links a record "At %file%: line %line% : column %col%." (without the file
    /// when it has none) behind the message.
    void setLocation(const kstd::cAsciiString& fileName, unsigned int line, unsigned int column);
    [[nodiscard]] bool hasLocation() const noexcept { return miLine != 0; }
    /// The file of the failing script text; empty when unknown or without name.
    [[nodiscard]] const kstd::cAsciiString& fileName() const noexcept { return mFileName; }
    /// Line and column of the failing place; 0 when unknown.
    [[nodiscard]] unsigned int line() const noexcept { return miLine; }
    [[nodiscard]] unsigned int column() const noexcept { return miColumn; }

private:
    int miErrorCode;
    kstd::cAsciiString mFileName;
    unsigned int miLine = 0;
    unsigned int miColumn = 0;
    /// Kept empty and copied with the exception.
    kucs::cLIMessage mSecondMessage;
};

} // namespace ksl

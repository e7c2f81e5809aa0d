// ksl::cSyntaxErrorException: a syntax error of script text with its code and the line
// and column derived from the byte position in the parsed text.
#pragma once

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/ucs/climessage.h"

namespace ksl {

/// Syntax error 100 to 134. The base is constructed empty; the message (key "Syntax Error
/// #%error%: line %line% : column %col%!" bound to code, line and column) is this class's
/// own and is what liMessage() returns.
class cSyntaxErrorException : public kstd::cRuntimeException {
public:
    /// Line = 1 + the line feeds before position; column = position minus the index of the
    /// last of them (the first character of a line is column 1). Cost: O(position).
    cSyntaxErrorException(unsigned int position, const kstd::tConstArrayRef<char>& text, int code);
    cSyntaxErrorException(const cSyntaxErrorException& other);
    cSyntaxErrorException& operator=(const cSyntaxErrorException& other);
    ~cSyntaxErrorException() override;

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// staticTypeName().
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    [[nodiscard]] const kucs::cLIMessage* liMessage() const override;

    /// "ksl::cSyntaxErrorException".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] int errorCode() const noexcept { return miErrorCode; }
    [[nodiscard]] unsigned int line() const noexcept { return miLine; }
    [[nodiscard]] unsigned int column() const noexcept { return miColumn; }

private:
    unsigned int miLine = 1;
    unsigned int miColumn = 1;
    int miErrorCode;
    kucs::cLIMessage mMessage;
};

} // namespace ksl

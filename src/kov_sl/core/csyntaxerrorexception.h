// ksl::cSyntaxErrorException: a syntax error of script text with its code and the line
// and column derived from the byte position in the parsed text.
#pragma once

#include "kov_core/std/casciistring.h"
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
    /// last of them (the first character of a line is column 1), both counted in the whole
    /// text that text views into (a function body counts in its file). Cost: O(position).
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
    /// The file of the text; empty until set.
    [[nodiscard]] const kstd::cAsciiString& fileName() const noexcept { return mFileName; }
    /// Names the file once (a name already set stays; an empty name changes nothing); the
    /// message then reads "Syntax Error #%error%: %file%: line %line% : column %col%!".
    void setFileName(const kstd::cAsciiString& fileName);

private:
    unsigned int miLine = 1;
    unsigned int miColumn = 1;
    int miErrorCode;
    kucs::cLIMessage mMessage;
    kstd::cAsciiString mFileName;
};

} // namespace ksl

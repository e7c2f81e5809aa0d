// Syntax errors of script text: line and column from the byte position.
#include "kov_sl/core/csyntaxerrorexception.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/systembytes.h"
#include "kov_sl/core/cscriptsources.h"

namespace ksl {

cSyntaxErrorException::cSyntaxErrorException(unsigned int position,
                                             const kstd::tConstArrayRef<char>& text, int code)
    : kstd::cRuntimeException(kucs::cLIMessage(), nullptr, 0), miErrorCode(code) {
    cScriptSources::lineAndColumn(text, position, miLine, miColumn);
    mMessage << "Syntax Error #%error%: line %line% : column %col%!" << miErrorCode << miLine
             << miColumn;
}

void cSyntaxErrorException::setFileName(const kstd::cAsciiString& fileName) {
    if (fileName.length() == 0 || mFileName.length() != 0)
        return;
    mFileName = fileName;
    kucs::cLIMessage message;
    message << "Syntax Error #%error%: %file%: line %line% : column %col%!" << miErrorCode
            << kucs::fromSystemBytes(std::string_view(mFileName.c_str(), mFileName.length()))
            << miLine << miColumn;
    mMessage = message;
}

cSyntaxErrorException::cSyntaxErrorException(const cSyntaxErrorException& other) = default;

cSyntaxErrorException& cSyntaxErrorException::operator=(const cSyntaxErrorException& other) {
    if (this != &other) {
        kstd::cRuntimeException::operator=(other);
        miLine = other.miLine;
        miColumn = other.miColumn;
        miErrorCode = other.miErrorCode;
        mMessage = other.mMessage;
        mFileName = other.mFileName;
    }
    return *this;
}

cSyntaxErrorException::~cSyntaxErrorException() = default;

kstd::cAbstractException* cSyntaxErrorException::createObject() const {
    return new cSyntaxErrorException(*this);
}

kstd::cAsciiString cSyntaxErrorException::typeName() const { return staticTypeName(); }

const kucs::cLIMessage* cSyntaxErrorException::liMessage() const { return &mMessage; }

kstd::cAsciiString cSyntaxErrorException::staticTypeName() { return "ksl::cSyntaxErrorException"; }

} // namespace ksl

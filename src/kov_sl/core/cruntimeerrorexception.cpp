// Runtime errors of running scripts.
#include "kov_sl/core/cruntimeerrorexception.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/systembytes.h"

namespace ksl {

cRuntimeErrorException::cRuntimeErrorException(const kucs::cLIMessage& message, int code)
    : kstd::cRuntimeException(message, nullptr, 0), miErrorCode(code) {}

cRuntimeErrorException::cRuntimeErrorException(const cRuntimeErrorException& other) = default;

cRuntimeErrorException& cRuntimeErrorException::operator=(const cRuntimeErrorException& other) {
    if (this != &other) {
        kstd::cRuntimeException::operator=(other);
        miErrorCode = other.miErrorCode;
        mFileName = other.mFileName;
        miLine = other.miLine;
        miColumn = other.miColumn;
        mSecondMessage = other.mSecondMessage;
    }
    return *this;
}

cRuntimeErrorException::~cRuntimeErrorException() = default;

void cRuntimeErrorException::setLocation(const kstd::cAsciiString& fileName, unsigned int line,
                                         unsigned int column) {
    if (hasLocation() || line == 0)
        return;
    mFileName = fileName;
    miLine = line;
    miColumn = column;
    kucs::cLIMessage message;
    if (fileName.length() != 0)
        message << "$KTR$At %file%: line %line% : column %col%."
                << kucs::fromSystemBytes(std::string_view(fileName.c_str(), fileName.length()))
                << line << column;
    else
        message << "$KTR$At line %line% : column %col%." << line << column;
    link(kstd::cRuntimeException(message, nullptr, 0));
}

kstd::cAbstractException* cRuntimeErrorException::createObject() const {
    return new cRuntimeErrorException(*this);
}

kstd::cAsciiString cRuntimeErrorException::typeName() const { return staticTypeName(); }

kstd::cAsciiString cRuntimeErrorException::staticTypeName() {
    return "ksl::cRuntimeErrorException";
}

} // namespace ksl

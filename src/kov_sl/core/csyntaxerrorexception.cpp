// Syntax errors of script text: line and column from the byte position.
#include "kov_sl/core/csyntaxerrorexception.h"

#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cnamekey.h"

#include <string>

namespace ksl {

cSyntaxErrorException::cSyntaxErrorException(unsigned int position,
                                             const kstd::tConstArrayRef<char>& text, int code)
    : kstd::cRuntimeException(kucs::cLIMessage(), nullptr, 0), miErrorCode(code) {
    std::string storage;
    const std::string_view bytes = cNameKey::bytesOf(text, storage);
    const std::size_t end = position < bytes.size() ? position : bytes.size();
    std::size_t lastFeed = std::string_view::npos;
    unsigned int feeds = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (bytes[i] == '\n') {
            ++feeds;
            lastFeed = i;
        }
    }
    miLine = 1 + feeds;
    miColumn = lastFeed == std::string_view::npos ? position + 1
                                                  : position - static_cast<unsigned int>(lastFeed);
    mMessage << "Syntax Error #%error%: line %line% : column %col%!" << miErrorCode << miLine
             << miColumn;
}

cSyntaxErrorException::cSyntaxErrorException(const cSyntaxErrorException& other) = default;

cSyntaxErrorException& cSyntaxErrorException::operator=(const cSyntaxErrorException& other) {
    if (this != &other) {
        kstd::cRuntimeException::operator=(other);
        miLine = other.miLine;
        miColumn = other.miColumn;
        miErrorCode = other.miErrorCode;
        mMessage = other.mMessage;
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

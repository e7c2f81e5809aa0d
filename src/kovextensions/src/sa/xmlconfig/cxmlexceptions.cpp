// Throw functions of the XML-Config extension: each builds its message and throws.
#include "kovextensions/src/sa/xmlconfig/cxmlexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/ctextparseexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <utility>

using kstd::cRuntimeException;
using kucs::cLIMessage;

namespace {

/// Throws a kstd::cRuntimeException taking over message (the callers' temporaries).
[[noreturn]] void throwRuntime(cLIMessage& message) {
    throw cRuntimeException(std::move(message), nullptr, 0);
}

} // namespace

void cXMLExceptions::throwSyntaxError(const char* parserText, const kucs::cString& file,
                                      unsigned int row, unsigned int column) {
    kstd::cTextParseException e(cLIMessage() << "$KTR$Syntax error in XML document line %row%:%col%"
                                             << row << column,
                                "XML", file, row, column);
    e.link(
        cRuntimeException(cLIMessage() << "$KTR$Error (\"%error%\")!" << parserText, nullptr, 0));
    throw e;
}

void cXMLExceptions::throwTooManyAttributes(const char* element, unsigned int limit,
                                            const kucs::cString& file, unsigned int row) {
    throw kstd::cTextParseException(
        cLIMessage() << "$KTR$Element \"%element%\" in XML document line %row% has more than "
                        "%limit% attributes!"
                     << kstd::cAsciiString(element) << row << limit,
        "XML", file, row, 0);
}

void cXMLExceptions::throwNoRootElement() {
    throwRuntime(cLIMessage() << "$KTR$The XML document has no root element!");
}

cRuntimeException cXMLExceptions::parseFailed(kstd::cAbstractException&& cause,
                                               const cElementPlace* places, std::size_t n,
                                               const kucs::cString& file) {
    // Built from the inside out, so that every link appends to a single element.
    kstd::tAutoPtr<kstd::cAbstractException> rest;
    for (std::size_t i = n; i-- > 0;) {
        cLIMessage message;
        message << "$KTR$Unable to read type \"%type%\"!" << kstd::cAsciiString(places[i].type);
        kstd::tAutoPtr<kstd::cAbstractException> wrapper(
            new kstd::cTextParseException(std::move(message), "XML", file, places[i].row, 0));
        if (rest)
            wrapper->link(rest);
        else
            wrapper->link(std::move(cause));
        rest = wrapper;
    }
    cLIMessage message;
    message << "$KTR$Error parsing xml data!";
    cRuntimeException e(std::move(message), nullptr, 0);
    if (rest)
        e.link(rest);
    else
        e.link(std::move(cause));
    return e;
}

void cXMLExceptions::linkPlace(kstd::cAbstractException& e, const kucs::cString& file,
                               unsigned int row) {
    cLIMessage message;
    if (file.empty())
        message << "$KTR$Found in line %row% of the XML document!" << row;
    else
        message << "$KTR$Found in line %row% of \"%file%\"!" << row << file;
    e.link(kstd::tAutoPtr<kstd::cAbstractException>(
        new kstd::cTextParseException(std::move(message), "XML", file, row, 0)));
}

void cXMLExceptions::throwValueExpected() { throwRuntime(cLIMessage() << "$KTR$Value expected!"); }

void cXMLExceptions::throwSingleTextExpected() {
    throwRuntime(cLIMessage() << "$KTR$A single text expected!");
}

void cXMLExceptions::throwInvalidCharacter(const kstd::cAsciiString& text) {
    throwRuntime(cLIMessage() << "$KTR$Invalid character %string%!" << text);
}

void cXMLExceptions::throwInvalidHexData() {
    throwRuntime(cLIMessage() << "$KTR$Invalid hex data!");
}

void cXMLExceptions::throwHexSizeInconsistent() {
    throwRuntime(cLIMessage() << "$KTR$Size of hex data is inconsistent!");
}

void cXMLExceptions::throwHexDataMissing(std::uint64_t readBytes, std::uint64_t expectedBytes) {
    throwRuntime(cLIMessage() << "$KTR$More data to deserialize an array of bytes! Read: "
                                 "%readBytes% but %expectedBytes% expected!"
                              << readBytes << expectedBytes);
}

void cXMLExceptions::throwUnwritableCharacter(std::uint32_t codePoint) {
    kstd::cAsciiString code("0x");
    kstd::cNumberConversionFormat format(16);
    format.setFixedWidth(2);
    code.addUNum(codePoint, format);
    throwRuntime(
        cLIMessage() << "$KTR$Unable to write the character %code% to an XML document: XML 1.0 "
                        "cannot carry it!"
                     << code);
}

void cXMLExceptions::throwInvalidElementName(const char* what, const kstd::cAsciiString& name) {
    throwRuntime(cLIMessage() << "$KTR$Unable to write the %what% \"%name%\" as an XML element "
                                 "name!"
                              << what << name);
}

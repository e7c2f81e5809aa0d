// Throw functions of the Unicode layer; each builds its exception with a translatable
// message and, for the wrappers, links the cause behind it.
#include "kov_core/ucs/cucsexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <cstdio>

namespace kucs {

namespace {

[[noreturn]] void throwRuntime(const cLIMessage& message) {
    throw kstd::cRuntimeException(message, nullptr, 0);
}

[[noreturn]] void throwLinked(const cLIMessage& message, const kstd::cAbstractException& cause) {
    kstd::cRuntimeException e(message, nullptr, 0);
    e.link(cause);
    throw e;
}

} // namespace

void cUCSExceptions::throwUCSDecodeError(const kstd::cAbstractException& cause) {
    cLIMessage message;
    message << "$KTR$Unicode decode error!";
    throwLinked(message, cause);
}

void cUCSExceptions::throwUSCEncodeError(const kstd::cAbstractException& cause) {
    cLIMessage message;
    message << "$KTR$Unicode encoding error!";
    throwLinked(message, cause);
}

void cUCSExceptions::throwUnableToReadTranslationFile(const kstd::cAbstractException& cause,
                                                      const cString& fileName) {
    cLIMessage message;
    message << "$KTR$Unable to read translation file (%filename%)!" << fileName;
    throwLinked(message, cause);
}

void cUCSExceptions::throwTranslationFileOutside(const cString& name) {
    cLIMessage message;
    message << "$KTR$File name %name% leaves the folders a translation file may read from!"
            << name;
    throwRuntime(message);
}

void cUCSExceptions::throwTranslationFileNotRegular(const cString& path) {
    cLIMessage message;
    message << "$KTR$%filename% is not a regular file!" << path;
    throwRuntime(message);
}

void cUCSExceptions::throwTranslationFileTooLarge(const cString& path, std::uint64_t limit) {
    cLIMessage message;
    message << "$KTR$Translation file %filename% is larger than %limit% bytes!" << path << limit;
    throwRuntime(message);
}

void cUCSExceptions::throwUnableToParseTranslationFile(const kstd::cAbstractException& cause,
                                                       const cString& fileName, unsigned int line) {
    cLIMessage message;
    message << "$KTR$Unable to parse translation file (%filename%) line %line%!" << fileName
            << line;
    throwLinked(message, cause);
}

void cUCSExceptions::throwNotImplemented(const kstd::cAsciiString& endec,
                                         eEnDecOperation operation) {
    const char* key = "$KTR$Not implemented: %name%::decode (ucs16 -> ascii)";
    switch (operation) {
    case eEnDecOperation::EncodeUnits:
        key = "$KTR$Not implemented: %name%::encode (ucs32 -> ucs16)";
        break;
    case eEnDecOperation::EncodeBytes:
        key = "$KTR$Not implemented: %name%::encode (ucs32 -> ascii)";
        break;
    case eEnDecOperation::DecodeUnits:
        key = "$KTR$Not implemented: %name%::decode (ucs16 -> ucs32)";
        break;
    case eEnDecOperation::DecodeBytes:
        break;
    }
    cLIMessage message;
    message << key << endec;
    throw kstd::cBugException(message, nullptr, 0);
}

void cUCSExceptions::throwUTF8UnexpectedEnd(unsigned int index) {
    cLIMessage message;
    message << "$KTR$UTF8 decode error - unexpected end of data at index %index%!" << index;
    throwRuntime(message);
}

void cUCSExceptions::throwUTF8UnsupportedLength(unsigned int length) {
    cLIMessage message;
    message << "$KTR$UTF8 decode error - unsupported length of %length%!" << length;
    throwRuntime(message);
}

void cUCSExceptions::throwUTF16Unmappable() {
    cLIMessage message;
    message << "$KTR$Unable to convert unmappable character to utf16!";
    throwRuntime(message);
}

void cUCSExceptions::throwUTF16SourceExhausted() {
    cLIMessage message;
    message << "$KTR$Source buffer exhausted!";
    throwRuntime(message);
}

void cUCSExceptions::throwUTF16InvalidByteOrderMark() {
    cLIMessage message;
    message << "$KTR$Invalid byte order mark while decoding utf16!";
    throwRuntime(message);
}

void cUCSExceptions::throwUTF16Corrupt() {
    cLIMessage message;
    message << "$KTR$Unable to read corrupt utf16 data!";
    throwRuntime(message);
}

void cUCSExceptions::throwUTF16InvalidSequence() {
    cLIMessage message;
    message << "$KTR$Invalid byte sequence while decoding utf16!";
    throwRuntime(message);
}

void cUCSExceptions::throwNoUTF8Form(unsigned int codePoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", codePoint);
    cLIMessage message;
    message << "$KTR$Code point %cp% has no UTF-8 form!" << text;
    throwRuntime(message);
}

} // namespace kucs

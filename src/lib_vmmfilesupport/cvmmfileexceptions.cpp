// The throw functions of the buffer file helpers and of the script file functions.
#include "lib_vmmfilesupport/cvmmfileexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <utility>

void cVMMFileExceptions::throwLoadFailed(const kstd::cAbstractException& cause,
                                         const kucs::cString& fileName) {
    kucs::cLIMessage outer;
    outer << "$KTR$Unable to load file!";
    kucs::cLIMessage inner;
    inner << "$KTR$Read problems on file %name%!" << fileName;
    kstd::cRuntimeException problem(inner, nullptr, 0);
    problem.link(cause);
    kstd::cRuntimeException e(outer, nullptr, 0);
    e.link(std::move(problem));
    throw e;
}

void cVMMFileExceptions::throwCannotSave(const kucs::cString& fileName,
                                         const kstd::cAsciiString& filter) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to save file %name%: the format %filter% cannot save!" << fileName
            << filter;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cVMMFileExceptions::throwImageTooLarge(unsigned long long size) {
    kucs::cLIMessage message;
    message << "$KTR$The image of %size% bytes is too large for one file!"
            << static_cast<std::uint64_t>(size);
    throw kstd::cRuntimeException(message, nullptr, 0);
}

namespace {

/// A runtime exception with key and no source location.
[[noreturn]] void throwPlain(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace

void cVMMFileExceptions::throwNoBufferObject(const kstd::cAsciiString& typeName) {
    kucs::cLIMessage message;
    message << "$KTR$First parameter must be a physical or logical buffer object. (Not %s%!"
            << typeName;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cVMMFileExceptions::throwNoBufferNode(const kstd::cAsciiString& name,
                                           const kstd::cAsciiString& typeName) {
    kucs::cLIMessage message;
    message << "$KTR$Node \"%name%\" / \"%type%\" is not a buffer object!" << name << typeName;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cVMMFileExceptions::throwNoReadFilter() {
    throwPlain("$KTR$Load data from file failed - read filter not found!");
}

void cVMMFileExceptions::throwNoSaveFilter() {
    throwPlain("$KTR$Save data failed - save filter not found!");
}

void cVMMFileExceptions::throwFileFormatArgument() {
    kucs::cLIMessage message;
    message << "$KTR$qnLoadFromFile: Thrid parameter (file format) is not supported yet";
    throw kstd::cBugException(message, nullptr, 0);
}

void cVMMFileExceptions::throwNoIntArray() {
    throwPlain("$KTR$qnLoadFromFile: Only int[] type is supported as buffer!");
}

void cVMMFileExceptions::throwNotInSearchPath(const kucs::cString& fileName) {
    kucs::cLIMessage inner;
    inner << "$KTR$File \"%s%\" not found in search path for document!" << fileName;
    kstd::cRuntimeException cause(inner, nullptr, 0);
    kucs::cLIMessage outer;
    outer << "$KTR$qnLoadFile failed!";
    kstd::cRuntimeException e(outer, nullptr, 0);
    e.link(std::move(cause));
    throw e;
}

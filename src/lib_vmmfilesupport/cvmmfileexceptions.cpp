// The buffer file helpers' throw functions.
#include "lib_vmmfilesupport/cvmmfileexceptions.h"

#include "kov_core/std/casciistring.h"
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

void cVMMFileExceptions::throwShortWrite(const kucs::cString& fileName) {
    kucs::cLIMessage message;
    message << "$KTR$Could not write %name%!" << fileName;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cVMMFileExceptions::throwImageTooLarge(unsigned long long size) {
    kucs::cLIMessage message;
    message << "$KTR$The image of %size% bytes is too large for one file!"
            << static_cast<std::uint64_t>(size);
    throw kstd::cRuntimeException(message, nullptr, 0);
}

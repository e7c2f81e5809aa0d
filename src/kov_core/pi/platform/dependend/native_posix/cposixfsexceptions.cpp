// Throw functions of the POSIX file-system classes: translatable messages, and OS errors
// carrying the operation and errno.
#include "kov_core/pi/platform/dependend/native_posix/cposixfsexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kpi {

namespace {

[[noreturn]] void throwRuntime(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace

void cPosixFsExceptions::throwOSError(const char* operation, int code, const kucs::cString& path) {
    throw kstd::cOSErrorException(kstd::cAsciiString(operation), code, path);
}

void cPosixFsExceptions::throwOSError(const char* operation, int code) {
    throw kstd::cOSErrorException(kstd::cAsciiString(operation), code);
}

void cPosixFsExceptions::throwFileExists(const kucs::cString& fileName) {
    kucs::cLIMessage message;
    message << "$KTR$File %filename% exists!" << fileName;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cPosixFsExceptions::throwEmptyFileName() {
    throwRuntime("$KTR$Unable to open file of empty name!");
}

void cPosixFsExceptions::throwClosedOnRead() {
    throwRuntime("$KTR$Invalid file handle when reading from file!");
}

void cPosixFsExceptions::throwClosedOnWrite() {
    throwRuntime("$KTR$Inavalid handle when writing to file!");
}

void cPosixFsExceptions::throwClosedOnSeek() {
    throwRuntime("$KTR$Inavalid handle when seeking in file!");
}

void cPosixFsExceptions::throwClosedOnTruncate() {
    throwRuntime("$KTR$Invalid file handle wile truncating file!");
}

void cPosixFsExceptions::throwUnableToTruncate(int code, const kucs::cString& path) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to truncate file!";
    kstd::cRuntimeException e(message, nullptr, 0);
    e.link(kstd::cOSErrorException(kstd::cAsciiString("truncate"), code, path));
    throw e;
}

void cPosixFsExceptions::throwMMapNotSupported() {
    throwRuntime("$KTR$MMAP not supported yet on posix!");
}

void cPosixFsExceptions::throwNoFileInformation(const kstd::cAbstractException& cause,
                                                const kucs::cString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to get file information of \"%name%\"!" << name;
    kstd::cRuntimeException e(message, nullptr, 0);
    e.link(cause);
    throw e;
}

void cPosixFsExceptions::throwNoCurrentDirectory() {
    throwRuntime("$KTR$Unable to find out current working directory!");
}

void cPosixFsExceptions::throwInvalidDirCacheIndex() {
    kucs::cLIMessage message;
    message << "$KTR$cPosixDirCache - invalid index!";
    throw kstd::cBugException(message, nullptr, 0);
}

} // namespace kpi

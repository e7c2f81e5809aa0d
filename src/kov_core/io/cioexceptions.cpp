// Throw functions of the file layer: each fills its translatable message, binds the values
// in order and throws; the wrappers link the cause behind the new exception.
#include "kov_core/io/cioexceptions.h"

#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kio {

namespace {

[[noreturn]] void throwRuntime(const kucs::cLIMessage& message) {
    throw kstd::cRuntimeException(message, nullptr, 0);
}

[[noreturn]] void throwBug(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cBugException(message, nullptr, 0);
}

[[noreturn]] void throwLinked(const char* key, const kucs::cString& value,
                              const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << key << value;
    kstd::cRuntimeException e(message, nullptr, 0);
    e.link(cause);
    throw e;
}

} // namespace

void cIOExceptions::throwRelativePathUnderrun(const kucs::cString& path) {
    kucs::cLIMessage message;
    message << "$KTR$Invalid path \"%path%\"!" << path;
    throwRuntime(message);
}

void cIOExceptions::throwIOTimeout(unsigned int ms) {
    kucs::cLIMessage message;
    message << "$KTR$Timeout while i/o operation after %time% milliseconds!" << ms;
    throwRuntime(message);
}

void cIOExceptions::throwUnableToWrite(std::uint64_t bytes) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to write %bytes% bytes!" << bytes;
    throwRuntime(message);
}

void cIOExceptions::throwUnableToRead(std::uint64_t bytes) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to read %bytes% bytes!" << bytes;
    throwRuntime(message);
}

void cIOExceptions::throwUnableToReadOddAmountOfData(std::uint64_t bytes,
                                                     unsigned int elementSize) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to read odd amount of data (%bytes% bytes but element size is "
               "%elementSize%)!"
            << bytes << elementSize;
    throwRuntime(message);
}

void cIOExceptions::throwUnableOpenFile(const kstd::cAbstractException& cause,
                                        const kucs::cString& file) {
    throwLinked("$KTR$Unable to open file \"%file%\"!", file, cause);
}

void cIOExceptions::throwUnableWriteFile(const kstd::cAbstractException& cause,
                                         const kucs::cString& file) {
    throwLinked("$KTR$Unable to write to file \"%file%\"!", file, cause);
}

void cIOExceptions::throwUnableReadFile(const kstd::cAbstractException& cause,
                                        const kucs::cString& file) {
    throwLinked("$KTR$Unable to read from file \"%file%\"!", file, cause);
}

void cIOExceptions::throwUnableRemoveFile(const kstd::cAbstractException& cause,
                                          const kucs::cString& file) {
    throwLinked("$KTR$Unable to remove file \"%file%\"!", file, cause);
}

void cIOExceptions::throwUnableCreatePath(const kstd::cAbstractException& cause,
                                          const kucs::cString& path) {
    throwLinked("$KTR$Unable to create path %path%!", path, cause);
}

void cIOExceptions::throwFileTooLarge(const kucs::cString& file, std::uint64_t limit) {
    kucs::cLIMessage message;
    message << "$KTR$File \"%file%\" is larger than %limit% bytes!" << file << limit;
    throwRuntime(message);
}

void cIOExceptions::throwIsFolder(const kucs::cString& file) {
    kucs::cLIMessage message;
    message << "$KTR$\"%file%\" is a folder, not a file!" << file;
    throwRuntime(message);
}

void cIOExceptions::throwNotRegularFile(const kucs::cString& file) {
    kucs::cLIMessage message;
    message << "$KTR$\"%file%\" is not a regular file!" << file;
    throwRuntime(message);
}

void cIOExceptions::throwLinkOfOtherUserInSharedFolder(const kucs::cString& link) {
    kucs::cLIMessage message;
    message << "$KTR$The symbolic link \"%en%\" belongs to another user in a folder that all "
               "users may write to; it is not followed!"
            << link;
    throwRuntime(message);
}

void cIOExceptions::throwLinkOwnerDiffersFromTarget(const kucs::cString& link) {
    kucs::cLIMessage message;
    message << "$KTR$The symbolic link \"%en%\" and the file it leads to belong to different "
               "users; it is not followed!"
            << link;
    throwRuntime(message);
}

void cIOExceptions::throwEndOfFile(const kucs::cString& file) {
    kucs::cLIMessage message;
    message << "$KTR$End of file \"%file%\" reached!" << file;
    throw kstd::cBugException(message, nullptr, 0);
}

void cIOExceptions::throwBindNotSupported() {
    throwBug("$KTR$Bind / unbind not supported for filesystem implementation!");
}

void cIOExceptions::throwSetSizeNotImplemented() {
    throwBug("$KTR$Not implemented: cAbstractIOBlockDevice::setSize()");
}

void cIOExceptions::throwInsertionNotSupported() {
    throwBug("$KTR$Insertion anywhere in the middle of file is not supported yet - sorry!");
}

void cIOExceptions::throwRemoveNotSupported() {
    throwBug("$KTR$Data remove anywhere in the middle of file is not supported yet - sorry!");
}

} // namespace kio

// kio::cIOExceptions: the throw functions of the file layer, so that every io failure of the
// same kind carries the same translatable message.
#pragma once

#include <cstdint>

namespace kstd {
class cAbstractException;
}

namespace kucs {
class cString;
}

namespace kio {

/// Static throw functions; none returns. The exceptions carry no source file and line 0.
/// The wrappers link a copy of the cause (with its history) behind their own message and
/// leave the caller's exception as it was.
class cIOExceptions {
public:
    cIOExceptions() = delete;

    /// cRuntimeException "Invalid path "<path>"!".
    [[noreturn]] static void throwRelativePathUnderrun(const kucs::cString& path);
    /// cRuntimeException "Timeout while i/o operation after <ms> milliseconds!".
    [[noreturn]] static void throwIOTimeout(unsigned int ms);
    /// cRuntimeException "Unable to write <bytes> bytes!".
    [[noreturn]] static void throwUnableToWrite(std::uint64_t bytes);
    /// cRuntimeException "Unable to read <bytes> bytes!".
    [[noreturn]] static void throwUnableToRead(std::uint64_t bytes);
    /// cRuntimeException "Unable to read odd amount of data (<bytes> bytes but element size
    /// is <elementSize>)!".
    [[noreturn]] static void throwUnableToReadOddAmountOfData(std::uint64_t bytes,
                                                              unsigned int elementSize);
    /// cRuntimeException "Unable to open file "<file>"!" with cause linked.
    [[noreturn]] static void throwUnableOpenFile(const kstd::cAbstractException& cause,
                                                 const kucs::cString& file);
    /// cRuntimeException "Unable to write to file "<file>"!" with cause linked.
    [[noreturn]] static void throwUnableWriteFile(const kstd::cAbstractException& cause,
                                                  const kucs::cString& file);
    /// cRuntimeException "Unable to read from file "<file>"!" with cause linked.
    [[noreturn]] static void throwUnableReadFile(const kstd::cAbstractException& cause,
                                                 const kucs::cString& file);
    /// cRuntimeException "Unable to remove file "<file>"!" with cause linked.
    [[noreturn]] static void throwUnableRemoveFile(const kstd::cAbstractException& cause,
                                                   const kucs::cString& file);
    /// cRuntimeException "Unable to create path <path>!" with cause linked.
    [[noreturn]] static void throwUnableCreatePath(const kstd::cAbstractException& cause,
                                                   const kucs::cString& path);
    /// cRuntimeException "File "<file>" is larger than <limit> bytes!": a whole-file read
    /// above its limit.
    [[noreturn]] static void throwFileTooLarge(const kucs::cString& file, std::uint64_t limit);
    /// cRuntimeException ""<file>" is a folder, not a file!": a folder given where a file
    /// is read.
    [[noreturn]] static void throwIsFolder(const kucs::cString& file);
    /// cRuntimeException ""<file>" is not a regular file!": a device, a pipe or a socket
    /// given where a file is read or replaced.
    [[noreturn]] static void throwNotRegularFile(const kucs::cString& file);
    /// cRuntimeException "The symbolic link "<link>" belongs to another user in a folder that
    /// all users may write to; it is not followed!": a save refusing a link that the system's
    /// protected-links rule would not follow.
    [[noreturn]] static void throwLinkOfOtherUserInSharedFolder(const kucs::cString& link);
    /// cRuntimeException "The symbolic link "<link>" and the file it leads to belong to
    /// different users; it is not followed!".
    [[noreturn]] static void throwLinkOwnerDiffersFromTarget(const kucs::cString& link);
    /// cBugException "End of file "<file>" reached!".
    [[noreturn]] static void throwEndOfFile(const kucs::cString& file);

    /// cBugException "Bind / unbind not supported for filesystem implementation!".
    [[noreturn]] static void throwBindNotSupported();
    /// cBugException "Not implemented: cAbstractIOBlockDevice::setSize()".
    [[noreturn]] static void throwSetSizeNotImplemented();
    /// cBugException "Insertion anywhere in the middle of file is not supported yet - sorry!".
    [[noreturn]] static void throwInsertionNotSupported();
    /// cBugException "Data remove anywhere in the middle of file is not supported yet -
    /// sorry!".
    [[noreturn]] static void throwRemoveNotSupported();
};

} // namespace kio

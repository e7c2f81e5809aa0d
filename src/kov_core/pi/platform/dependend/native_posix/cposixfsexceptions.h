// kpi::cPosixFsExceptions: the throw functions of the POSIX file-system classes (open
// files, paths, file information and directory listings).
#pragma once

namespace kstd {
class cAbstractException;
}

namespace kucs {
class cString;
}

namespace kpi {

/// Static throw functions; none returns. The exceptions carry no source file and line 0.
class cPosixFsExceptions {
public:
    cPosixFsExceptions() = delete;

    /// kstd::cOSErrorException for the failed operation ("open", "seek", "unlink", ...)
    /// with the system's error code and the path concerned.
    [[noreturn]] static void throwOSError(const char* operation, int code,
                                          const kucs::cString& path);
    /// The same without a path.
    [[noreturn]] static void throwOSError(const char* operation, int code);
    /// cRuntimeException "File <filename> exists!".
    [[noreturn]] static void throwFileExists(const kucs::cString& fileName);
    /// cRuntimeException "Unable to open file of empty name!".
    [[noreturn]] static void throwEmptyFileName();
    /// cRuntimeException "Invalid file handle when reading from file!".
    [[noreturn]] static void throwClosedOnRead();
    /// cRuntimeException "Inavalid handle when writing to file!".
    [[noreturn]] static void throwClosedOnWrite();
    /// cRuntimeException "Inavalid handle when seeking in file!".
    [[noreturn]] static void throwClosedOnSeek();
    /// cRuntimeException "Invalid file handle wile truncating file!".
    [[noreturn]] static void throwClosedOnTruncate();
    /// cRuntimeException "Unable to truncate file!" with the system's error ("truncate",
    /// code) linked.
    [[noreturn]] static void throwUnableToTruncate(int code, const kucs::cString& path);
    /// cRuntimeException "MMAP not supported yet on posix!".
    [[noreturn]] static void throwMMapNotSupported();
    /// cRuntimeException "Unable to get file information of "<name>"!" with cause linked.
    [[noreturn]] static void throwNoFileInformation(const kstd::cAbstractException& cause,
                                                    const kucs::cString& name);
    /// cRuntimeException "Unable to find out current working directory!".
    [[noreturn]] static void throwNoCurrentDirectory();
    /// cBugException "cPosixDirCache - invalid index!".
    [[noreturn]] static void throwInvalidDirCacheIndex();
};

} // namespace kpi

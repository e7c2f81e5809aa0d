// The mode values with which files are opened and positioned: kio::OpenMode, CreateMode,
// WriteMode and SeekMode. Plain enumerations on int: callers pass numbers, and every value
// outside the named ones keeps a defined meaning (see each type).
#pragma once

namespace kio {

/// How a file is opened. 1 and 2 both open for writing; no implementation tells them apart
/// (the file-system facade's fileOpenWrite uses 2). Other values open nothing usable.
enum OpenMode : int { OpenRead = 0, OpenWrite = 1, OpenWriteFs = 2 };

/// Create option of a file opened for writing (ignored for reading). Every value other than
/// 0 and 1 acts as 2.
enum CreateMode : int {
    CreateNone = 0,      ///< no create option
    CreateExclusive = 1, ///< opening fails when the file exists
    CreateUpdate = 2     ///< the file may also be read (the usual value of callers)
};

/// Write option of a file opened for writing. Every value other than 0 acts as 1.
enum WriteMode : int {
    WriteAppend = 0,  ///< append to the existing contents
    WriteTruncate = 1 ///< start from an empty file
};

/// Origin of a seek. Every value other than 1 and 2 counts from the start.
enum SeekMode : int { SeekStart = 0, SeekCurrent = 1, SeekEnd = 2 };

} // namespace kio

// kio::readWholeFile: the one way to read a whole file into memory, with a size limit and
// one error for a file above it.
#pragma once

#include "kov_core/std/tarray.h"

#include <cstdint>

namespace kucs {
class cString;
}

namespace kio {

class cAbstractIOBlockDevice;

/// The bytes of a whole file.
using tFileBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// The default limit of readWholeFile: 2 GiB - 1 bytes, the longest text a string or a
/// script source holds.
inline constexpr std::uint64_t cWholeFileLimit = 0x7fffffffu;

/// The bytes of file (a cFile, usually) from its position to its end. A file of more than
/// limit bytes (limit at most 0xFFFFFFFF) throws cIOExceptions::throwFileTooLarge(file.name(),
/// limit): before anything is read when its size shows it, else (a file that grows while it
/// is read) as soon as the bytes pass the limit. A file that shrinks gives the bytes that
/// were there.
/// Failures of the file layer pass unchanged. The array always has a pool, so data() is
/// valid also for an empty file. Cost: one allocation of the file's size and O(size)
/// copying.
[[nodiscard]] tFileBytes readWholeFile(cAbstractIOBlockDevice& file,
                                       std::uint64_t limit = cWholeFileLimit);

/// readWholeFile of the file at path, opened for reading; a failure to open it is the file
/// layer's (cIOExceptions::throwUnableOpenFile): among them a folder, a device or a FIFO,
/// refused at the open without waiting, before a byte is read.
[[nodiscard]] tFileBytes readWholeFile(const kucs::cString& path,
                                       std::uint64_t limit = cWholeFileLimit);

} // namespace kio

// Whole-file reads: sized once from the file's size, then read on in chunks for the bytes a
// file gained meanwhile, checked against the limit.
#include "kov_core/io/wholefile.h"

#include "kov_core/io/cfile.h"
#include "kov_core/io/cioexceptions.h"

#include <algorithm>
#include <cassert>

namespace kio {

tFileBytes readWholeFile(cAbstractIOBlockDevice& file, std::uint64_t limit) {
    assert(limit <= 0xFFFFFFFFu && "A byte array holds at most 0xFFFFFFFF bytes");
    const std::uint64_t size = file.bytesLeft();
    if (size > limit)
        cIOExceptions::throwFileTooLarge(file.name(), limit);
    tFileBytes bytes(static_cast<unsigned int>(size == 0 ? 1 : size));
    if (size == 0)
        bytes.truncate(0); // the pool stays: data() serves an empty file too
    std::uint64_t done = 0;
    while (done < size) {
        const std::uint64_t n = file.read(bytes.data() + done, size - done);
        if (n == 0) {
            bytes.truncate(static_cast<unsigned int>(done)); // the file became shorter
            return bytes;
        }
        done += n;
    }
    // Bytes written after the size was taken; normally one read that finds the end.
    char chunk[16384];
    for (;;) {
        const std::uint64_t room = limit - done;
        const std::uint64_t n = file.read(chunk, std::min<std::uint64_t>(sizeof chunk, room + 1));
        if (n == 0)
            return bytes;
        if (n > room)
            cIOExceptions::throwFileTooLarge(file.name(), limit);
        bytes.append(chunk, static_cast<unsigned int>(n));
        done += n;
    }
}

tFileBytes readWholeFile(const kucs::cString& path, std::uint64_t limit) {
    cFile file(path, OpenRead, CreateUpdate, WriteTruncate);
    return readWholeFile(file, limit);
}

} // namespace kio

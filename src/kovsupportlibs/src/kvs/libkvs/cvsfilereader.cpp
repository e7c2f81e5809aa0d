// cVSFileReader: whole-file reads through the file layer.
#include "kvs/libkvs/cvsfilereader.h"

#include "kov_core/io/cfile.h"
#include "kov_core/ucs/cstring.h"
#include "kvs/libkvs/cvsexceptions.h"

#include <cstdint>

void cVSFileReader::read(const kucs::cString& path,
                         kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& bytes) {
    kio::cFile file(path, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
    const std::uint64_t size = file.bytesLeft();
    if (size > UINT32_MAX)
        cVSExceptions::throwFileTooLarge(path);
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> contents(static_cast<unsigned int>(size));
    std::uint64_t done = 0;
    while (done < size) {
        const std::uint64_t n = file.read(contents.data() + done, size - done);
        if (n == 0)
            break; // the file became shorter while it was read
        done += n;
    }
    if (done < size)
        contents.truncate(static_cast<unsigned int>(done));
    bytes.swap(contents);
}

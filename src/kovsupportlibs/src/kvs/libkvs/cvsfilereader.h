// cVSFileReader: reads a whole file into memory for the version-file readers.
#pragma once

#include "kov_core/std/tarray.h"

namespace kucs {
class cString;
}

/// Static helper of the library; not part of its interface.
class cVSFileReader {
public:
    cVSFileReader() = delete;

    /// Replaces bytes by the contents of the file at path. File failures pass through; a
    /// file of 4 GiB or more throws cRuntimeException ("File ... is too large ...").
    static void read(const kucs::cString& path,
                     kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& bytes);
};

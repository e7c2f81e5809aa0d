// Whole-file replacement for the writers' storeToFile, on POSIX calls: the one place to move
// onto the file layer.
#pragma once

#include "kov_core/std/tabstractarrayproxy.h"

namespace kucs {
class cString;
}

namespace ksa {

/// Writes all elements of bytes (in pieces of its preferred block size, the whole rest when
/// it states none) to a new file beside fileName (UTF-8 name), flushes it to the disk and
/// renames it over fileName; a symbolic link is followed to its target, whose permission
/// bits the new file takes. On any failure the new file is removed, an existing file is left
/// as it was, and cSAExceptions::throwUnableWriteFile names the failed call.
void writeFileReplacing(const kucs::cString& fileName,
                        const kstd::tAbstractConstArrayProxy<char>& bytes);

} // namespace ksa

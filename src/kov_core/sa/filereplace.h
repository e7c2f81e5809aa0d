// Whole-file replacement for the writers' storeToFile, through the system's file system.
#pragma once

#include "kov_core/std/tabstractarrayproxy.h"

namespace kucs {
class cString;
}

namespace ksa {

/// Writes all elements of bytes (in pieces of its preferred block size, the whole rest when
/// it states none) to a new file beside fileName, created exclusively through the system's
/// file system (kpi::system().fileSystem, so an implementation bound to its proxy serves
/// the save), syncs it to the storage and renames it over fileName; a symbolic link is
/// followed to its target, whose permission bits the new file takes. On any failure the new
/// file is removed, an existing file is left as it was, and cSAExceptions'
/// throwUnableWriteFile is thrown with the failure of the file layer as cause.
void writeFileReplacing(const kucs::cString& fileName,
                        const kstd::tAbstractConstArrayProxy<char>& bytes);

} // namespace ksa

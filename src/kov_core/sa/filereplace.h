// Whole-file replacement for the writers' storeToFile, through the system's file system.
#pragma once

#include "kov_core/std/tabstractarrayproxy.h"

namespace kucs {
class cString;
}

namespace ksa {

/// Writes all elements of bytes (in pieces of its preferred block size, the whole rest when
/// it states none) as the new content of fileName through kio::cAtomicSave: a symbolic link
/// is followed to its target as cAtomicSave allows (a device or a FIFO is refused), and the
/// new file takes the target's permission bits; on any failure an existing file is left as
/// it was, and cIOExceptions' throwUnableWriteFile is thrown with the failure of the file
/// layer as cause.
void writeFileReplacing(const kucs::cString& fileName,
                        const kstd::tAbstractConstArrayProxy<char>& bytes);

} // namespace ksa

// cPath's members that ask a file system: the current directory, whether a directory exists
// and creating one. Kept apart so the path text rules need no file system.
#include "kov_core/io/cpath.h"

#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cfs.h"
#include "kov_core/pi/csystem.h"

namespace kio {

cPath::cPath() { set(kpi::system().fileSystem.cwd().path(), true); }

bool cPath::exists(cFs* fileSystem) const {
    const cFs& fs = fileSystem != nullptr ? *fileSystem : kpi::system().fileSystem;
    // Ask for the entry itself: the closing "/" would make some implementations report
    // any existing entry, a file too, as a directory.
    kucs::cString entry = osPath();
    if (entry.length() > 1) {
        const unsigned int last = entry[entry.length() - 1];
        if (last == '/' || last == '\\')
            entry.erase(1);
    }
    const cFileInfo info(entry, fs);
    return info.exists(true, nullptr, cFileInfoFlags::TimeStamp(1)) && info.isDir(true);
}

void cPath::mkdir(cFs* fileSystem) const {
    cFs& fs = fileSystem != nullptr ? *fileSystem : kpi::system().fileSystem;
    fs.createPath(*this);
}

} // namespace kio

// The locale file watch: the open check and the nanosecond time comparison.
#include "kovqt4components/src/q4langselect/clanguagefilewatch.h"

#include "kov_core/io/cfile.h"
#include "kov_core/io/cfs.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/ucs/systembytes.h"

#include <sys/stat.h>

namespace kq4langselect {

cLanguageFileWatch::cLanguageFileWatch(const kucs::cString& path) : mPath(path) {
    sigChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    kio::cFile file = kpi::system().fileSystem.fileOpenRead(path);
    file.close();
    mOsPath = kucs::systemBytes(path);
    (void)modified(mLastModified);
}

cLanguageFileWatch::~cLanguageFileWatch() = default;

bool cLanguageFileWatch::modified(std::int64_t& ns) const {
    struct stat info {};
    // A name with a 0 byte would name another file to the system.
    if (mOsPath.find('\0') != std::string::npos || ::stat(mOsPath.c_str(), &info) != 0)
        return false;
    ns = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

piVoid cLanguageFileWatch::poll() {
    std::int64_t now = 0;
    if (!modified(now) || now == mLastModified)
        return {};
    mLastModified = now;
    sigChanged();
    return {};
}

} // namespace kq4langselect

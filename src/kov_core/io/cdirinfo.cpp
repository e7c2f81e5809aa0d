// cDirInfo: one directory entry, its path and file system.
#include "kov_core/io/cdirinfo.h"

#include "kov_core/io/cfs.h"
#include "kov_core/pi/csystem.h"

#include <utility>

namespace kio {

cDirInfo::cDirInfo()
    : mpFs(&kpi::system().fileSystem), mPath(kpi::system().fileSystem.cwd().path()) {}

cDirInfo::cDirInfo(const cFs& fileSystem) : mpFs(&fileSystem) {}

cDirInfo::cDirInfo(const kucs::cString& path, StackedFsPath)
    : mpFs(&kpi::system().fileSystem), mPath(path), mStacked(true) {}

cDirInfo::cDirInfo(const cDirInfo& other) = default;

cDirInfo& cDirInfo::operator=(const cDirInfo& other) {
    cDirInfo copy(other);
    swap(copy);
    return *this;
}

cDirInfo::~cDirInfo() = default;

void cDirInfo::swap(cDirInfo& other) noexcept {
    std::swap(mpFs, other.mpFs);
    mPath.swap(other.mPath);
    std::swap(mStacked, other.mStacked);
}

void cDirInfo::clear() {
    mPath.clear();
    mStacked = false;
}

void cDirInfo::appendPath(const kucs::cString& text) { mPath.append(text); }

void cDirInfo::appendPath(const char* text) {
    if (text == nullptr)
        return;
    for (const char* p = text; *p != 0; ++p)
        mPath.append(static_cast<unsigned int>(static_cast<unsigned char>(*p)));
}

bool cDirInfo::operator==(const cDirInfo& other) const {
    return mpFs == other.mpFs && mPath == other.mPath;
}

} // namespace kio

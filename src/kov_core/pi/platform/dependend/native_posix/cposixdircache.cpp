// Directory entries on POSIX: readdir one entry per step, kept for every copy of the listing.
#include "kov_core/pi/platform/dependend/native_posix/cposixdircache.h"

#include "kov_core/pi/platform/dependend/native_posix/cposixfsexceptions.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace kpi {

cPosixDirCacheShared::~cPosixDirCacheShared() {
    if (mpStream != nullptr)
        ::closedir(mpStream);
}

cPosixDirCache::cPosixDirCache(const kio::cFs& fileSystem, const kucs::cString& path)
    : mpFs(&fileSystem), mPath(path) {
    const unsigned int n = mPath.length();
    if (n != 0 && mPath[n - 1] != '/' && mPath[n - 1] != '\\')
        mPath.append('/');
    // The empty path names the current directory, whose entries are named relatively.
    const std::string os = n == 0 ? std::string(".") : cPosixFsImpl::osPath(path, "opendir");
    DIR* stream = ::opendir(os.c_str());
    if (stream == nullptr)
        cPosixFsExceptions::throwOSError("opendir", errno, path);
    mShared.reset(new cPosixDirCacheShared(stream));
}

cPosixDirCache::cPosixDirCache(const cPosixDirCache& other)
    : mpFs(other.mpFs), mShared(other.mShared), mPath(other.mPath) {}

cPosixDirCache& cPosixDirCache::operator=(const cPosixDirCache& other) {
    cPosixDirCache copy(other);
    std::swap(mpFs, copy.mpFs);
    mShared.swap(copy.mShared);
    mPath.swap(copy.mPath);
    mName.swap(copy.mName);
    return *this;
}

cPosixDirCache::~cPosixDirCache() = default;

bool cPosixDirCache::assureIndex(unsigned int index, bool& isDot, bool& isDotDot) {
    isDot = false;
    isDotDot = false;
    cPosixDirCacheShared& shared = *mShared;
    if (shared.mpStream == nullptr)
        return false;
    if (index >= shared.entries.size()) {
        errno = 0;
        const dirent* entry = ::readdir(shared.mpStream);
        if (entry == nullptr) {
            if (errno != 0)
                cPosixFsExceptions::throwOSError("readdir", errno, mPath);
            return false;
        }
        mName = cPosixFsImpl::fromOsName(entry->d_name, std::strlen(entry->d_name));
        kio::cDirInfo info(*mpFs);
        info.appendPath(mPath);
        info.appendPath(mName);
        const char kind = std::strcmp(entry->d_name, ".") == 0    ? cPosixDirCacheShared::Dot
                          : std::strcmp(entry->d_name, "..") == 0 ? cPosixDirCacheShared::DotDot
                                                                  : cPosixDirCacheShared::Plain;
        shared.dotKinds.append(kind);
        shared.entries.append(info);
        if (index >= shared.entries.size())
            return false; // asked beyond the next entry
    }
    isDot = shared.dotKinds[index] == cPosixDirCacheShared::Dot;
    isDotDot = shared.dotKinds[index] == cPosixDirCacheShared::DotDot;
    return true;
}

const kio::cDirInfo& cPosixDirCache::info(unsigned int index) const {
    if (index >= mShared->entries.size())
        cPosixFsExceptions::throwInvalidDirCacheIndex();
    return mShared->entries[index];
}

} // namespace kpi

// File information on POSIX: one stat or lstat per query, mapped to the framework's file
// types, time stamps and permission bits.
#include "kov_core/pi/platform/dependend/native_posix/cposixfileinfoimpl.h"

#include "kov_core/io/cpermissions.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfsexceptions.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/std/ctime.h"

#include <cerrno>
#include <cstdint>
#include <unistd.h>
#include <vector>

namespace kpi {

cPosixFileInfoImpl::cPosixFileInfoImpl(const kio::cFs&, const kucs::cString& path) : mPath(path) {}

cPosixFileInfoImpl::~cPosixFileInfoImpl() = default;

bool cPosixFileInfoImpl::find(const kucs::cString& path, bool followLinks, struct stat& info,
                              int& error) {
    kucs::cString lookup(path);
    bool directory = false;
    const unsigned int n = lookup.length();
    if (n > 1 && (lookup[n - 1] == '/' || lookup[n - 1] == '\\')) {
        lookup.truncate(n - 1);
        directory = true;
    }
    std::string os;
    if (!cPosixFsImpl::tryOsPath(lookup, os)) {
        error = EINVAL;
        return false;
    }
    const int rc = followLinks ? ::stat(os.c_str(), &info) : ::lstat(os.c_str(), &info);
    if (rc != 0) {
        error = errno;
        return false;
    }
    if (directory)
        info.st_mode = (info.st_mode & ~S_IFMT) | S_IFDIR;
    return true;
}

void cPosixFileInfoImpl::information(const kucs::cString& path, bool followLinks,
                                     struct stat& info) {
    int error = 0;
    if (!find(path, followLinks, info, error)) {
        const kstd::cOSErrorException cause(kstd::cAsciiString("stat"), error, path);
        cPosixFsExceptions::throwNoFileInformation(cause, path);
    }
}

kstd::cDateTime cPosixFileInfoImpl::timeStampOf(const struct stat& info,
                                                kio::cFileInfoFlags::TimeStamp which) {
    const time_t seconds =
        which == kio::cFileInfoFlags::LastAccess ? info.st_atim.tv_sec : info.st_mtim.tv_sec;
    // Instants before 1970 cannot be held; they read as 1970-01-01 00:00.
    const std::uint64_t us = seconds > 0 ? std::uint64_t(seconds) * 1000000u : 0;
    return kstd::cDateTime(kstd::cTime(us), kstd::cDateTime::Utc);
}

kstd::cDateTime cPosixFileInfoImpl::timeStamp(kio::cFileInfoFlags::TimeStamp which,
                                              bool followLinks) const {
    struct stat info {};
    information(mPath, followLinks, info);
    return timeStampOf(info, which);
}

const kucs::cString& cPosixFileInfoImpl::filePath() const { return mPath; }

kucs::cString cPosixFileInfoImpl::readLink() const {
    std::string os;
    if (!cPosixFsImpl::tryOsPath(mPath, os))
        return mPath;
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink(os.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return mPath; // no link (or no entry): the path names itself
        if (static_cast<std::size_t>(n) < buffer.size())
            return cPosixFsImpl::fromOsName(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2); // the target may have been cut
    }
}

unsigned long long cPosixFileInfoImpl::size(bool followLinks) const {
    struct stat info {};
    information(mPath, followLinks, info);
    return static_cast<unsigned long long>(info.st_size);
}

kio::cFileInfoFlags::FileType cPosixFileInfoImpl::type(bool followLinks) const {
    struct stat info {};
    information(mPath, followLinks, info);
    if (S_ISDIR(info.st_mode))
        return kio::cFileInfoFlags::Directory;
    if (S_ISLNK(info.st_mode))
        return kio::cFileInfoFlags::SymLink;
    if (!S_ISREG(info.st_mode))
        return kio::cFileInfoFlags::Device;
    return kio::cFileInfoFlags::File;
}

kio::cPermissions cPosixFileInfoImpl::readPermissions(bool followLinks) const {
    struct stat info {};
    information(mPath, followLinks, info);
    // rwx of owner, group and others sit in the mode's bits 8..0; the framework counts
    // them from bit 3 in the order owner read, write, execute, group ..., others ...
    std::uint64_t bits = 0;
    for (unsigned int i = 0; i < 9; ++i) {
        if ((info.st_mode & (1u << (8 - i))) != 0)
            bits |= std::uint64_t(1) << (3 + i);
    }
    kio::cPermissions permissions;
    permissions.setPermission(bits);
    return permissions;
}

} // namespace kpi

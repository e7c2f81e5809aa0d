// The native POSIX file system: path operations on the system calls, and the factory of the
// POSIX file, listing and information objects.
#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"

#include "kov_core/io/cpath.h"
#include "kov_core/io/cpermissions.h"
#include "kov_core/io/faultseam.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixdirimpl.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfileimpl.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfileinfoimpl.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfsexceptions.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/systembytes.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kpi {

namespace {

/// Converts without the final checks; false on a 0 code point.
bool convert(const kucs::cString& path, std::string& out) {
    const std::string bytes = kucs::systemBytes(path);
    out.clear();
    out.reserve(bytes.size());
    for (const char c : bytes) {
        if (c == '\0')
            return false;
        if (c == '/' || c == '\\') {
            if (out.empty() || out.back() != '/')
                out.push_back('/');
        } else {
            out.push_back(c);
        }
    }
    return true;
}

} // namespace

cPosixFsImpl::cPosixFsImpl(kio::cFs& fileSystem) : kio::cAbstractFsImpl(fileSystem) {}

cPosixFsImpl::~cPosixFsImpl() = default;

std::string cPosixFsImpl::osPath(const kucs::cString& path, const char* operation) {
    std::string out;
    if (!convert(path, out))
        cPosixFsExceptions::throwOSError(operation, EINVAL, path);
    return out;
}

bool cPosixFsImpl::tryOsPath(const kucs::cString& path, std::string& out) noexcept {
    try {
        return convert(path, out);
    } catch (const kstd::cAbstractException&) {
        return false; // not encodable: no entry can have this name
    } catch (const std::bad_alloc&) {
        return false;
    }
}

kucs::cString cPosixFsImpl::fromOsName(const char* name, std::size_t n) {
    return kucs::fromSystemBytes(std::string_view(name, n));
}

bool cPosixFsImpl::exists(const kucs::cString& path, bool followLinks, kstd::cDateTime* stamp,
                          kio::cFileInfoFlags::TimeStamp which) const {
    struct stat info {};
    int error = 0;
    if (!cPosixFileInfoImpl::find(path, followLinks, info, error))
        return false;
    if (stamp != nullptr)
        *stamp = cPosixFileInfoImpl::timeStampOf(info, which);
    return true;
}

void cPosixFsImpl::remove(const kucs::cString& path) {
    struct stat info {};
    cPosixFileInfoImpl::information(path, false, info);
    const std::string os = osPath(path, "unlink");
    const int rc = S_ISDIR(info.st_mode) ? ::rmdir(os.c_str()) : ::unlink(os.c_str());
    if (rc != 0)
        cPosixFsExceptions::throwOSError("unlink", errno, path);
}

kio::cPath cPosixFsImpl::cwd() const {
    std::vector<char> buffer(PATH_MAX);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            cPosixFsExceptions::throwNoCurrentDirectory();
        buffer.resize(buffer.size() * 2);
    }
    const kucs::cString text =
        fromOsName(buffer.data(), std::char_traits<char>::length(buffer.data()));
    return kio::cPath(text, true);
}

void cPosixFsImpl::mkdir(const kucs::cString& path) {
    if (::mkdir(osPath(path, "mkdir").c_str(), 0777) != 0)
        cPosixFsExceptions::throwOSError("mkdir", errno, path);
}

void cPosixFsImpl::rename(const kucs::cString& from, const kucs::cString& to) {
    const std::string osFrom = osPath(from, "rename");
    const std::string osTo = osPath(to, "rename");
    if (const int fault = kio::faults::check(kio::faults::cStep::Rename, osTo, osFrom))
        cPosixFsExceptions::throwOSError("rename", fault, from);
    if (::rename(osFrom.c_str(), osTo.c_str()) != 0)
        cPosixFsExceptions::throwOSError("rename", errno, from);
}

bool cPosixFsImpl::supportsSymLinks() const { return true; }

void cPosixFsImpl::createSymLink(const kucs::cString& target, const kucs::cString& link) {
    const std::string osTarget = osPath(target, "symlink");
    const std::string osLink = osPath(link, "symlink");
    if (::symlink(osTarget.c_str(), osLink.c_str()) != 0)
        cPosixFsExceptions::throwOSError("symlink", errno, link);
}

void cPosixFsImpl::setPermissions(const kucs::cString& path, const kio::cPermissions& permissions,
                                  bool followLinks) {
    const std::string os = osPath(path, "chmod");
    struct stat info {};
    const int flags = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    if (::fstatat(AT_FDCWD, os.c_str(), &info, flags) != 0)
        cPosixFsExceptions::throwOSError("chmod", errno, path);
    mode_t mode = info.st_mode & (S_ISUID | S_ISGID | S_ISVTX);
    for (unsigned int i = 0; i < 9; ++i) {
        if ((permissions.permission() & (std::uint64_t(1) << (3 + i))) != 0)
            mode |= mode_t(1) << (8 - i);
    }
    if (::fchmodat(AT_FDCWD, os.c_str(), mode, flags) != 0)
        cPosixFsExceptions::throwOSError("chmod", errno, path);
}

kstd::tAutoPtr<kio::cAbstractDirImpl> cPosixFsImpl::createDirImpl(const kio::cFs& fileSystem,
                                                                  const kucs::cString& path,
                                                                  int flags) const {
    return kstd::tAutoPtr<kio::cAbstractDirImpl>(new cPosixDirImpl(fileSystem, path, flags));
}

kstd::tAutoPtr<kio::cAbstractFileInfoImpl>
cPosixFsImpl::createFileInfoImpl(const kio::cFs& fileSystem, const kucs::cString& path) const {
    return kstd::tAutoPtr<kio::cAbstractFileInfoImpl>(new cPosixFileInfoImpl(fileSystem, path));
}

kstd::tAutoPtr<kio::cAbstractFileImpl>
cPosixFsImpl::createFileImpl(kio::cFs& fileSystem, kio::cAbstractIOBlockDevice& device,
                             const kucs::cString&) const {
    return kstd::tAutoPtr<kio::cAbstractFileImpl>(new cPosixFileImpl(fileSystem, device));
}

} // namespace kpi

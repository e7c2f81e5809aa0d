// kpi::cPosixFsImpl: the native file system on POSIX, operations on paths and the factory
// of the POSIX file, directory-listing and file-information objects.
#pragma once

#include "kov_core/io/cabstractfsimpl.h"

#include <cstddef>
#include <string>

namespace kpi {

/// The platform's own file system. Paths reach the system as UTF-8 with "/" as separator
/// (a backslash counts as one, runs of separators act as one). Holds nothing of its own.
/// Failures of system calls throw kstd::cOSErrorException with the operation name and
/// errno.
class cPosixFsImpl : public kio::cAbstractFsImpl {
public:
    explicit cPosixFsImpl(kio::cFs& fileSystem);
    ~cPosixFsImpl() override;

    /// stat (followLinks) or lstat of the path (see cPosixFileInfoImpl::find); never throws
    /// for a missing path.
    [[nodiscard]] bool exists(const kucs::cString& path, bool followLinks, kstd::cDateTime* stamp,
                              kio::cFileInfoFlags::TimeStamp which) const override;
    /// rmdir for a directory, unlink for anything else (a link itself, not its target).
    /// A missing path throws the file-information failure; a refusal "unlink".
    void remove(const kucs::cString& path) override;
    /// getcwd, as a normalized path; throws "Unable to find out current working
    /// directory!" when the system gives none.
    [[nodiscard]] kio::cPath cwd() const override;
    /// mkdir with mode 0777 (less the umask); failure "mkdir".
    void mkdir(const kucs::cString& path) override;
    /// rename; failure "rename" naming from.
    void rename(const kucs::cString& from, const kucs::cString& to) override;
    /// True.
    [[nodiscard]] bool supportsSymLinks() const override;
    /// symlink (target is stored as given); failure "symlink" naming link.
    void createSymLink(const kucs::cString& target, const kucs::cString& link) override;
    /// chmod of the read, write and execute bits of owner, group and others (bits 3-11);
    /// the set-id and sticky bits stay. Without followLinks a link itself is meant, which
    /// Linux refuses. Failure "chmod".
    void setPermissions(const kucs::cString& path, const kio::cPermissions& permissions,
                        bool followLinks) override;
    /// A cPosixDirImpl; a missing directory throws "opendir".
    [[nodiscard]] kstd::tAutoPtr<kio::cAbstractDirImpl>
    createDirImpl(const kio::cFs& fileSystem, const kucs::cString& path, int flags) const override;
    /// A cPosixFileInfoImpl.
    [[nodiscard]] kstd::tAutoPtr<kio::cAbstractFileInfoImpl>
    createFileInfoImpl(const kio::cFs& fileSystem, const kucs::cString& path) const override;
    /// A closed cPosixFileImpl for device; name is not used.
    [[nodiscard]] kstd::tAutoPtr<kio::cAbstractFileImpl>
    createFileImpl(kio::cFs& fileSystem, kio::cAbstractIOBlockDevice& device,
                   const kucs::cString& name) const override;

    /// path as the system takes it: kucs::systemBytes, backslashes as "/", runs of separators
    /// as one. A path holding a 0 code point throws kstd::cOSErrorException (operation,
    /// EINVAL); code points that UTF-8 cannot hold throw systemBytes' error.
    [[nodiscard]] static std::string osPath(const kucs::cString& path, const char* operation);
    /// osPath without throwing; false when path cannot name an entry.
    [[nodiscard]] static bool tryOsPath(const kucs::cString& path, std::string& out) noexcept;
    /// A name from the system: kucs::fromSystemBytes (bytes that are no valid UTF-8 survive
    /// the trip back through osPath).
    [[nodiscard]] static kucs::cString fromOsName(const char* name, std::size_t n);
};

} // namespace kpi

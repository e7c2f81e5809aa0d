// kio::cAbstractFsImpl: the implementation interface behind the file-system facade kio::cFs,
// operations on paths and the factory of the file, directory and file-information objects.
#pragma once

#include "kov_core/io/cabstractfileinfoimpl.h"
#include "kov_core/std/tautoptr.h"

namespace kstd {
class cDateTime;
}

namespace kucs {
class cString;
}

namespace kio {

class cFs;
class cPath;
class cPermissions;
class cAbstractDirImpl;
class cAbstractFileImpl;
class cAbstractIOBlockDevice;

/// One file system: a platform's native one, or a proxy that routes each path to one of the
/// implementations bound to it. Keeps a reference to the owning cFs, which must outlive it.
/// Not copyable.
class cAbstractFsImpl {
public:
    /// The operation a router asks matches() about; the numbers are fixed.
    enum Operation : int {
        Exists = 0,
        Remove = 1,
        Cwd = 2, ///< asked with an empty path
        Mkdir = 3,
        Rename = 4,           ///< rename and createSymLink, asked for both paths
        SupportsSymLinks = 5, ///< asked with an empty path
        CreateSymLink = 6,    ///< not asked: links are routed as Rename
        SetPermissions = 7,
        CreateDirImpl = 8,
        CreateFileInfoImpl = 9,
        CreateFileImpl = 10,
        Bind = 11,  ///< may this implementation become the default? (empty path)
        Unbind = 12 ///< is this implementation the one named by the path?
    };

    explicit cAbstractFsImpl(cFs& fileSystem) : mFs(fileSystem) {}
    cAbstractFsImpl(const cAbstractFsImpl&) = delete;
    cAbstractFsImpl& operator=(const cAbstractFsImpl&) = delete;
    virtual ~cAbstractFsImpl();

    /// Whether path names an existing entry (never throws for a missing one). When it does
    /// and stamp is not null, *stamp receives the time stamp selected by which.
    [[nodiscard]] virtual bool exists(const kucs::cString& path, bool followLinks,
                                      kstd::cDateTime* stamp,
                                      cFileInfoFlags::TimeStamp which) const = 0;
    /// Removes a file, a symbolic link or an empty directory.
    virtual void remove(const kucs::cString& path) = 0;
    /// The process's current directory.
    [[nodiscard]] virtual cPath cwd() const = 0;
    /// Creates one directory (its parent must exist).
    virtual void mkdir(const kucs::cString& path) = 0;
    /// Renames (moves) from to to.
    virtual void rename(const kucs::cString& from, const kucs::cString& to) = 0;
    /// Whether symbolic links exist on this file system.
    [[nodiscard]] virtual bool supportsSymLinks() const = 0;
    /// Creates the symbolic link link pointing at target.
    virtual void createSymLink(const kucs::cString& target, const kucs::cString& link) = 0;
    /// Sets the permission bits of path (of a link itself when followLinks is false, where
    /// the platform can).
    virtual void setPermissions(const kucs::cString& path, const cPermissions& permissions,
                                bool followLinks) = 0;
    /// A listing of the directory path standing on its first entry; flags bit 0 leaves ".",
    /// bit 1 ".." out.
    [[nodiscard]] virtual kstd::tAutoPtr<cAbstractDirImpl>
    createDirImpl(const cFs& fileSystem, const kucs::cString& path, int flags) const = 0;
    /// The information object of path (made also for paths that do not exist).
    [[nodiscard]] virtual kstd::tAutoPtr<cAbstractFileInfoImpl>
    createFileInfoImpl(const cFs& fileSystem, const kucs::cString& path) const = 0;
    /// A closed file object working for device (the file of that name is opened later).
    [[nodiscard]] virtual kstd::tAutoPtr<cAbstractFileImpl>
    createFileImpl(cFs& fileSystem, cAbstractIOBlockDevice& device,
                   const kucs::cString& name) const = 0;

    /// Whether the implementation is in use and may not be unbound; true here.
    [[nodiscard]] virtual bool isUsed() const;
    /// Whether this implementation serves op on path; it may rewrite path for its own use.
    /// True here, path unchanged.
    [[nodiscard]] virtual bool matches(kucs::cString& path, Operation op);
    /// Binds impl to this implementation (proxies only). Here: throws cBugException
    /// "Bind / unbind not supported for filesystem implementation!"; impl is deleted.
    virtual void bind(kstd::tAutoPtr<cAbstractFsImpl> impl);
    /// Unbinds the implementation named by path (proxies only). Here: throws the same
    /// cBugException as bind.
    virtual void unbind(const kucs::cString& path);

    /// The owning file system.
    [[nodiscard]] cFs& fs() const noexcept { return mFs; }

private:
    cFs& mFs;
};

} // namespace kio

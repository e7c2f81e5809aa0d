// kio::cFs: the file-system object through which the system reaches files and directories.
// It forwards every operation to a routing proxy implementation shared by all its copies.
#pragma once

#include "kov_core/io/cabstractfsimpl.h"
#include "kov_core/io/cdir.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cpath.h"
#include "kov_core/io/openmodes.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstlistref.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"

namespace kucs {
class cAbstractEnDec;
}

namespace kio {

class cFile;

/// A file system: a shared proxy implementation (kio::cProxyFs, with the platform's own
/// implementation bound as its default) and the encoder of file names (not owned; it must
/// outlive every copy). Copies share both, so an implementation bound through one copy
/// serves all of them. The proxy refers to the cFs that created it: that object must
/// outlive its copies and every object made through them. Failures are those of the
/// implementations; see each operation for its own.
class cFs {
public:
    /// Encoder of file names: the system's default encoder.
    cFs();
    /// Encoder of file names: encoder.
    explicit cFs(const kucs::cAbstractEnDec& encoder);
    /// Shares other's implementation and encoder.
    cFs(const cFs& other);
    /// Copy and swap.
    cFs& operator=(const cFs& other);
    ~cFs();
    void swap(cFs& other) noexcept;

    /// A file of this file system opened for reading (OpenMode 0, CreateMode 0, WriteMode
    /// 1); open failures throw "Unable to open file ..." with the cause linked.
    [[nodiscard]] cFile fileOpenRead(const kucs::cString& path);
    /// A file opened for writing (OpenMode 2) with the given modes.
    [[nodiscard]] cFile fileOpenWrite(const kucs::cString& path, CreateMode createMode,
                                      WriteMode writeMode);
    /// A file opened with the three modes given.
    [[nodiscard]] cFile openFile(const kucs::cString& path, OpenMode openMode,
                                 CreateMode createMode, WriteMode writeMode);

    /// Whether path exists; *stamp (when not null) receives the time stamp of kind.
    [[nodiscard]] bool exists(const kucs::cString& path, bool followLinks, kstd::cDateTime* stamp,
                              cFileInfoFlags::TimeStamp kind) const;
    /// Whether path exists (time-stamp kind 1) and is a file.
    [[nodiscard]] bool fileExists(const kucs::cString& path, bool followLinks) const;
    /// fileInfo(path).isDeadSymLink().
    [[nodiscard]] bool isDeadSymLink(const kucs::cString& path) const;
    /// The path of name in dir (name appended as a file name) when that is an existing file
    /// (following links), else the empty string.
    [[nodiscard]] kucs::cString tryFindInPath(const cPath& dir, const kucs::cString& name) const;
    /// cDir(*this, path, flags).list().
    [[nodiscard]] kstd::tConstListRef<cDir> openDir(const kucs::cString& path, int flags) const;
    /// cFileInfo(path, *this).
    [[nodiscard]] cFileInfo fileInfo(const kucs::cString& path) const;
    void setPermissions(const kucs::cString& path, const cPermissions& permissions,
                        bool followLinks);
    /// Removes path with everything below it, depth first, each directory after its
    /// contents. A missing path is left alone. Symbolic links below path are removed as
    /// links, never followed; path itself is descended into when it is a link and
    /// followLinks is true (the link is removed afterwards, its target stays). Stops at the
    /// first failure, leaving what was removed already.
    void removeRecursive(const kucs::cString& path, bool followLinks);
    /// Removes a file, a link or an empty directory.
    void remove(const kucs::cString& path);
    void rename(const kucs::cString& from, const kucs::cString& to);
    /// Creates one directory.
    void mkdir(const kucs::cString& path);
    /// Creates the symbolic link link pointing at target.
    void createSymLink(const kucs::cString& target, const kucs::cString& link);
    /// The current working directory.
    [[nodiscard]] cPath cwd() const;
    /// Creates each missing directory of p from the first component on. A component that
    /// exists but is no directory throws the create-path failure of cIOExceptions naming
    /// p, with cause "Item "<component>" is not a directory!". Stops at the first failure,
    /// leaving what was created.
    void createPath(const cPath& p);
    [[nodiscard]] bool supportsSymLinks() const;
    /// The encoder of file names.
    [[nodiscard]] const kucs::cAbstractEnDec& endec() const;

    /// The implementation behind a cFileInfo of path.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFileInfoImpl>
    createFileInfoImpl(const kucs::cString& path) const;
    /// The implementation behind a cDir of path.
    [[nodiscard]] kstd::tAutoPtr<cAbstractDirImpl> createDirectoryImpl(const kucs::cString& path,
                                                                       int flags) const;
    /// The implementation behind a cFile working for device.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFileImpl> createFileImpl(cAbstractIOBlockDevice& device,
                                                                   const kucs::cString& path);
    /// Binds impl to the proxy (see cProxyFs::bind).
    void bind(kstd::tAutoPtr<cAbstractFsImpl> impl);
    /// Unbinds from the proxy (see cProxyFs::unbind).
    void unbind(const kucs::cString& name);

private:
    kstd::tSharedObject<cAbstractFsImpl> mImpl;
    kstd::tSharedObject<const kucs::cAbstractEnDec> mEndec;
};

} // namespace kio

// kio::cProxyFs: the file-system implementation that routes each operation by its path to
// one of the implementations bound to it, or else to its default (the platform's own).
#pragma once

#include "kov_core/io/cabstractfsimpl.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tsharedobject.h"

namespace kio {

/// Routes every path operation: the bound implementations are asked in the order of
/// binding (matches(copy of the path, operation), which may rewrite the copy) and the first
/// that accepts serves the call with the rewritten path; when none accepts, the default
/// implementation serves it. Owns its implementations through shared handles. Used from
/// one thread; copies of a cFs share one proxy, so a binding is seen by all of them.
class cProxyFs : public cAbstractFsImpl {
public:
    /// No implementation bound, no default.
    explicit cProxyFs(cFs& fileSystem);
    ~cProxyFs() override;

    /// Routed as Exists.
    [[nodiscard]] bool exists(const kucs::cString& path, bool followLinks, kstd::cDateTime* stamp,
                              cFileInfoFlags::TimeStamp which) const override;
    /// Routed as Remove.
    void remove(const kucs::cString& path) override;
    /// Routed as Cwd with an empty path.
    [[nodiscard]] cPath cwd() const override;
    /// Routed as Mkdir.
    void mkdir(const kucs::cString& path) override;
    /// Both paths routed as Rename; both must reach the same implementation, else
    /// cRuntimeException "Rename across filesystem boundaries is not supported ...".
    void rename(const kucs::cString& from, const kucs::cString& to) override;
    /// Routed as SupportsSymLinks with an empty path.
    [[nodiscard]] bool supportsSymLinks() const override;
    /// Both paths routed as Rename, with the same rule as rename().
    void createSymLink(const kucs::cString& target, const kucs::cString& link) override;
    /// Routed as SetPermissions.
    void setPermissions(const kucs::cString& path, const cPermissions& permissions,
                        bool followLinks) override;
    /// Routed as CreateDirImpl.
    [[nodiscard]] kstd::tAutoPtr<cAbstractDirImpl>
    createDirImpl(const cFs& fileSystem, const kucs::cString& path, int flags) const override;
    /// Routed as CreateFileInfoImpl.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFileInfoImpl>
    createFileInfoImpl(const cFs& fileSystem, const kucs::cString& path) const override;
    /// Routed as CreateFileImpl.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFileImpl>
    createFileImpl(cFs& fileSystem, cAbstractIOBlockDevice& device,
                   const kucs::cString& name) const override;

    /// Takes ownership of impl (not null, else a failed assertion). It becomes the default
    /// when there is none yet and impl.matches("", Bind) accepts; otherwise it is bound
    /// behind the implementations bound before.
    void bind(kstd::tAutoPtr<cAbstractFsImpl> impl) override;
    /// Removes every bound implementation whose matches(name, Unbind) accepts; one that
    /// isUsed() throws cRuntimeException "Filesystem (<name>) is in use!" (those marked
    /// before it are removed by the next unbind). When nothing was removed and name is
    /// empty, the default goes, unless it isUsed(): cRuntimeException "Native filesystem  is
    /// in use!".
    void unbind(const kucs::cString& name) override;

private:
    using tImplHandle = kstd::tSharedObject<cAbstractFsImpl>;

    /// The implementation that serves op on path (rewritten by its matches). Without one:
    /// cBugException naming reported ("ProxyFs has not valid filesystems!" when empty).
    [[nodiscard]] cAbstractFsImpl& route(kucs::cString& path, Operation op,
                                         const kucs::cString& reported) const;

    kstd::tList<tImplHandle> mBound;
    tImplHandle mDefaultFs;
};

} // namespace kio

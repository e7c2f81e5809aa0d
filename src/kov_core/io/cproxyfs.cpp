// cProxyFs: routing of every path operation to the first bound implementation that accepts
// the path, else to the default one; binding and unbinding of implementations.
#include "kov_core/io/cproxyfs.h"

#include "kov_core/io/cabstractdirimpl.h"
#include "kov_core/io/cabstractfileimpl.h"
#include "kov_core/io/cpath.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kio {

namespace {

[[noreturn]] void throwNoFilesystem(const kucs::cString& path) {
    kucs::cLIMessage message;
    if (path.empty()) {
        message << "$KTR$ProxyFs has not valid filesystems!";
    } else {
        message << "$KTR$ProxyFs has not valid filesystem for %path% and no registered "
                   "filesystems at all!"
                << path;
    }
    throw kstd::cBugException(message, nullptr, 0);
}

[[noreturn]] void throwAcrossFilesystems(const kucs::cString& from, const kucs::cString& to) {
    kucs::cLIMessage message;
    message << "$KTR$Rename across filesystem boundaries is not supported (%sFrom% -> %sTo&!"
            << from << to;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

[[noreturn]] void throwFilesystemInUse(const kucs::cString& name) {
    kucs::cLIMessage message;
    message << "$KTR$Filesystem (%s%) is in use!" << name;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

[[noreturn]] void throwNativeFilesystemInUse() {
    kucs::cLIMessage message;
    message << "$KTR$Native filesystem  is in use!";
    throw kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace

cProxyFs::cProxyFs(cFs& fileSystem) : cAbstractFsImpl(fileSystem) {}

cProxyFs::~cProxyFs() = default;

cAbstractFsImpl& cProxyFs::route(kucs::cString& path, Operation op,
                                 const kucs::cString& reported) const {
    for (auto it = mBound.begin(); it != mBound.end(); ++it) {
        cAbstractFsImpl& impl = **it;
        if (impl.matches(path, op))
            return impl;
    }
    if (!mDefaultFs)
        throwNoFilesystem(reported);
    return *mDefaultFs;
}

bool cProxyFs::exists(const kucs::cString& path, bool followLinks, kstd::cDateTime* stamp,
                      cFileInfoFlags::TimeStamp which) const {
    kucs::cString copy(path);
    return route(copy, Exists, path).exists(copy, followLinks, stamp, which);
}

void cProxyFs::remove(const kucs::cString& path) {
    kucs::cString copy(path);
    route(copy, Remove, path).remove(copy);
}

cPath cProxyFs::cwd() const {
    kucs::cString copy;
    return route(copy, Cwd, kucs::cString()).cwd();
}

void cProxyFs::mkdir(const kucs::cString& path) {
    kucs::cString copy(path);
    route(copy, Mkdir, path).mkdir(copy);
}

void cProxyFs::rename(const kucs::cString& from, const kucs::cString& to) {
    kucs::cString fromCopy(from);
    kucs::cString toCopy(to);
    cAbstractFsImpl& fromImpl = route(fromCopy, Rename, to);
    cAbstractFsImpl& toImpl = route(toCopy, Rename, to);
    if (&fromImpl != &toImpl)
        throwAcrossFilesystems(fromCopy, toCopy);
    fromImpl.rename(fromCopy, toCopy);
}

bool cProxyFs::supportsSymLinks() const {
    kucs::cString copy;
    return route(copy, SupportsSymLinks, kucs::cString()).supportsSymLinks();
}

void cProxyFs::createSymLink(const kucs::cString& target, const kucs::cString& link) {
    kucs::cString targetCopy(target);
    kucs::cString linkCopy(link);
    cAbstractFsImpl& targetImpl = route(targetCopy, Rename, target);
    cAbstractFsImpl& linkImpl = route(linkCopy, Rename, target);
    if (&targetImpl != &linkImpl)
        throwAcrossFilesystems(targetCopy, linkCopy);
    targetImpl.createSymLink(targetCopy, linkCopy);
}

void cProxyFs::setPermissions(const kucs::cString& path, const cPermissions& permissions,
                              bool followLinks) {
    kucs::cString copy(path);
    route(copy, SetPermissions, path).setPermissions(copy, permissions, followLinks);
}

kstd::tAutoPtr<cAbstractDirImpl>
cProxyFs::createDirImpl(const cFs& fileSystem, const kucs::cString& path, int flags) const {
    kucs::cString copy(path);
    return route(copy, CreateDirImpl, path).createDirImpl(fileSystem, copy, flags);
}

kstd::tAutoPtr<cAbstractFileInfoImpl>
cProxyFs::createFileInfoImpl(const cFs& fileSystem, const kucs::cString& path) const {
    kucs::cString copy(path);
    return route(copy, CreateFileInfoImpl, path).createFileInfoImpl(fileSystem, copy);
}

kstd::tAutoPtr<cAbstractFileImpl> cProxyFs::createFileImpl(cFs& fileSystem,
                                                           cAbstractIOBlockDevice& device,
                                                           const kucs::cString& name) const {
    kucs::cString copy(name);
    return route(copy, CreateFileImpl, name).createFileImpl(fileSystem, device, copy);
}

void cProxyFs::bind(kstd::tAutoPtr<cAbstractFsImpl> impl) {
    KSTD_ASSERT(impl.get() != 0, "kov_core/io/cproxyfs");
    tImplHandle handle(impl);
    kucs::cString empty;
    if (!mDefaultFs && (*handle).matches(empty, Bind))
        mDefaultFs = handle;
    else
        mBound.insert(mBound.end(), handle);
}

void cProxyFs::unbind(const kucs::cString& name) {
    for (auto it = mBound.begin(); it != mBound.end(); ++it) {
        cAbstractFsImpl& impl = **it;
        kucs::cString copy(name);
        if (!impl.matches(copy, Unbind))
            continue;
        if (impl.isUsed())
            throwFilesystemInUse(name);
        it.eraseLater();
    }
    unsigned int before = 0;
    for (auto it = mBound.begin(); it != mBound.end(); ++it)
        ++before;
    mBound.purge();
    unsigned int after = 0;
    for (auto it = mBound.begin(); it != mBound.end(); ++it)
        ++after;
    if (before != after || !name.empty())
        return;
    if (mDefaultFs && (*mDefaultFs).isUsed())
        throwNativeFilesystemInUse();
    mDefaultFs = tImplHandle();
}

} // namespace kio

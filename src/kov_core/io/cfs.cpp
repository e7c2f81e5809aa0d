// cFs: the file-system facade; forwards to the shared proxy implementation and adds the
// recursive removal, path creation and lookup built on it.
#include "kov_core/io/cfs.h"

#include "kov_core/io/cfile.h"
#include "kov_core/io/cioexceptions.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/cabstractendec.h"
#include "kov_core/ucs/climessage.h"

#include <memory>
#include <utility>
#include <vector>

namespace kio {

namespace {

/// One level of a recursive removal: a directory and its listing, which doubles as the
/// current position (end: the listing's isEnd()).
class cRemoveData {
public:
    cRemoveData(const cFs& fileSystem, const kucs::cString& path)
        : mPath(path), mListing(fileSystem, path, 3) {}

    kucs::cString mPath;
    cDir mListing;
};

[[noreturn]] void throwNotADirectory(const kucs::cString& item, const kucs::cString& path) {
    kucs::cLIMessage message;
    message << "$KTR$Item \"%en%\" is not a directory!" << item;
    cIOExceptions::throwUnableCreatePath(kstd::cRuntimeException(message, nullptr, 0), path);
}

} // namespace

cFs::cFs() : cFs(kpi::system().defaults.endec) {}

cFs::cFs(const kucs::cAbstractEnDec& encoder) : mEndec(encoder) {
    // The proxy keeps a reference to this object: make it once the members stand.
    mImpl = kstd::tSharedObject<cAbstractFsImpl>(kpi::cPlatform::createFsImpl(*this));
}

cFs::cFs(const cFs& other) = default;

cFs& cFs::operator=(const cFs& other) {
    cFs copy(other);
    swap(copy);
    return *this;
}

cFs::~cFs() = default;

void cFs::swap(cFs& other) noexcept {
    mImpl.swap(other.mImpl);
    mEndec.swap(other.mEndec);
}

cFile cFs::fileOpenRead(const kucs::cString& path) {
    return openFile(path, OpenRead, CreateNone, WriteTruncate);
}

cFile cFs::fileOpenWrite(const kucs::cString& path, CreateMode createMode, WriteMode writeMode) {
    return openFile(path, OpenWriteFs, createMode, writeMode);
}

cFile cFs::openFile(const kucs::cString& path, OpenMode openMode, CreateMode createMode,
                    WriteMode writeMode) {
    cFile file(*this, path);
    file.open(path, openMode, createMode, writeMode, true);
    return file;
}

bool cFs::exists(const kucs::cString& path, bool followLinks, kstd::cDateTime* stamp,
                 cFileInfoFlags::TimeStamp kind) const {
    return (*mImpl).exists(path, followLinks, stamp, kind);
}

bool cFs::fileExists(const kucs::cString& path, bool followLinks) const {
    const cFileInfo info = fileInfo(path);
    return info.exists(followLinks, nullptr, cFileInfoFlags::LastWrite) && info.isFile(followLinks);
}

bool cFs::isDeadSymLink(const kucs::cString& path) const { return fileInfo(path).isDeadSymLink(); }

kucs::cString cFs::tryFindInPath(const cPath& dir, const kucs::cString& name) const {
    kucs::cString s = dir.path();
    cFileInfo::setFileName(s, name, true);
    return fileExists(s, true) ? s : kucs::cString();
}

kstd::tConstListRef<cDir> cFs::openDir(const kucs::cString& path, int flags) const {
    return cDir(*this, path, flags).list();
}

cFileInfo cFs::fileInfo(const kucs::cString& path) const { return cFileInfo(path, *this); }

void cFs::setPermissions(const kucs::cString& path, const cPermissions& permissions,
                         bool followLinks) {
    (*mImpl).setPermissions(path, permissions, followLinks);
}

void cFs::removeRecursive(const kucs::cString& path, bool followLinks) {
    const cFileInfo info = fileInfo(path);
    if (!info.exists(false, nullptr, cFileInfoFlags::LastWrite))
        return;
    const bool link = info.isSymLink();
    if (!(link ? followLinks : info.isDir(true))) {
        remove(path);
        return;
    }
    // An explicit stack instead of recursion: directory depth is not bounded by ours.
    std::vector<std::unique_ptr<cRemoveData>> stack;
    stack.push_back(std::make_unique<cRemoveData>(*this, path));
    while (!stack.empty()) {
        cRemoveData& top = *stack.back();
        if (top.mListing.isEnd()) {
            remove(top.mPath);
            stack.pop_back();
            if (!stack.empty())
                stack.back()->mListing.setNext();
            continue;
        }
        const kucs::cString entry = top.mListing.element();
        const cFileInfo entryInfo = fileInfo(entry);
        // Links below the start are removed as links: test for one before following it.
        if (!entryInfo.isSymLink() && entryInfo.isDir(true)) {
            stack.push_back(std::make_unique<cRemoveData>(*this, entry));
        } else {
            remove(entry);
            top.mListing.setNext();
        }
    }
}

void cFs::remove(const kucs::cString& path) { (*mImpl).remove(path); }

void cFs::rename(const kucs::cString& from, const kucs::cString& to) { (*mImpl).rename(from, to); }

void cFs::mkdir(const kucs::cString& path) { (*mImpl).mkdir(path); }

void cFs::createSymLink(const kucs::cString& target, const kucs::cString& link) {
    (*mImpl).createSymLink(target, link);
}

cPath cFs::cwd() const { return (*mImpl).cwd(); }

void cFs::createPath(const cPath& p) {
    for (unsigned int i = 0;; ++i) {
        kucs::cString s = p.getParts(i);
        if (s.empty())
            return;
        // The component without its closing "/": on POSIX "file/" does not exist even when
        // "file" does, which would hide a file standing in the way.
        kucs::cString item = s;
        if (item.length() > 1 && item[item.length() - 1] == '/')
            item.erase(1);
        if (!exists(item, true, nullptr, cFileInfoFlags::LastWrite)) {
            mkdir(item);
            continue;
        }
        if (!fileInfo(item).isDir(true))
            throwNotADirectory(s, p.path());
    }
}

bool cFs::supportsSymLinks() const { return (*mImpl).supportsSymLinks(); }

const kucs::cAbstractEnDec& cFs::endec() const { return *mEndec; }

kstd::tAutoPtr<cAbstractFileInfoImpl> cFs::createFileInfoImpl(const kucs::cString& path) const {
    return (*mImpl).createFileInfoImpl(*this, path);
}

kstd::tAutoPtr<cAbstractDirImpl> cFs::createDirectoryImpl(const kucs::cString& path,
                                                          int flags) const {
    return (*mImpl).createDirImpl(*this, path, flags);
}

kstd::tAutoPtr<cAbstractFileImpl> cFs::createFileImpl(cAbstractIOBlockDevice& device,
                                                      const kucs::cString& path) {
    return (*mImpl).createFileImpl(*this, device, path);
}

void cFs::bind(kstd::tAutoPtr<cAbstractFsImpl> impl) { (*mImpl).bind(impl); }

void cFs::unbind(const kucs::cString& name) { (*mImpl).unbind(name); }

} // namespace kio

// The chip database scan: the state machine, the directory batches over opendir/readdir,
// the consistency check, the device walk over the index and the writing of the index.
#include "mod_lcchiptree/cdbreadimpl.h"

#include "kov_core/pi/debugline.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfsexceptions.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "mod_lcchiptree/ccfgdevicefile.h"
#include "mod_lcchiptree/cchiptreeexceptions.h"
#include "mod_lcchiptree/cdevicelist.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <utility>

namespace {

constexpr const char* cDBReadImplUnit = "mod_lcchiptree/cdbreadimpl";

struct cDirCloser {
    void operator()(DIR* d) const noexcept { ::closedir(d); }
};

bool isSeparator(char c) noexcept { return c == '/' || c == '\\'; }

/// A name from the system in 8-bit text: code points above 127 as "?".
std::string text8(std::string_view osName) {
    for (const char c : osName)
        if (static_cast<unsigned char>(c) > 127) {
            const kstd::cAsciiString text =
                kpi::cPosixFsImpl::fromOsName(osName.data(), osName.size()).ascii('?');
            return std::string(text.c_str(), text.length());
        }
    return std::string(osName);
}

/// path, a "/" unless it is empty or ends with a separator, then name.
std::string entryPath(const std::string& path, std::string_view name) {
    std::string out;
    out.reserve(path.size() + 1 + name.size());
    out.append(path);
    if (!out.empty() && !isSeparator(out.back()))
        out.push_back('/');
    out.append(name);
    return out;
}

/// The extension from the first "." of name is exactly ".cfg".
bool isDefinitionFile(std::string_view name) noexcept {
    const std::size_t dot = name.find('.');
    return dot != std::string_view::npos && name.substr(dot) == cDBReadImpl::cExtension;
}

kstd::cAsciiString ascii(std::string_view text) {
    return kstd::cAsciiString(std::string(text).c_str());
}

std::string std8(const kucs::cString& text) {
    const kstd::cAsciiString a = text.ascii('?');
    return std::string(a.c_str(), a.length());
}

} // namespace

cDBReadImpl::cDBReadImpl(const kucs::cString& dbRoot, const kucs::cString& customRoot,
                         cDeviceList& devices, const cDBReadSettings& settings)
    : mDevices(devices), mSettings(settings), mCustomRoot(customRoot),
      mIndexFile(indexFileOf(dbRoot)) {
    sigWarning.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigInformation.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    std::string os;
    if (!kpi::cPosixFsImpl::tryOsPath(dbRoot, os))
        os.clear(); // listing it fails
    pushDirectory(std::move(os), std8(dbRoot));
}

cDBReadImpl::~cDBReadImpl() = default;

void cDBReadImpl::pushDirectory(std::string osPath, std::string path) {
    if (mStack.empty())
        mVisited.clear(); // a new walk
    cDBReadData& dir = mStack.emplace_back();
    dir.osPath = std::move(osPath);
    dir.path = std::move(path);
}

bool cDBReadImpl::list(cDBReadData& dir, WalkKind walk) {
    if (dir.osPath.empty() && !dir.path.empty())
        kpi::cPosixFsExceptions::throwOSError("opendir", EINVAL,
                                              kucs::cString(ascii(dir.path), '?'));
    const std::unique_ptr<DIR, cDirCloser> stream(
        ::opendir(dir.osPath.empty() ? "." : dir.osPath.c_str()));
    if (!stream)
        kpi::cPosixFsExceptions::throwOSError(
            "opendir", errno, kpi::cPosixFsImpl::fromOsName(dir.osPath.data(), dir.osPath.size()));
    const int fd = ::dirfd(stream.get());
    struct stat self {};
    if (::fstat(fd, &self) != 0)
        kpi::cPosixFsExceptions::throwOSError(
            "fstat", errno, kpi::cPosixFsImpl::fromOsName(dir.osPath.data(), dir.osPath.size()));
    dir.device = self.st_dev;
    dir.inode = self.st_ino;
    // Each real folder is read once per walk: links to a folder read already (or to one
    // above, which would never end) cannot multiply the walk.
    const auto [seen, added] = mVisited.try_emplace(cFolderId{self.st_dev, self.st_ino}, dir.path);
    if (!added) {
        if (walk != CountWalk) {
            const bool above = std::any_of(
                mStack.begin(), mStack.end() - 1, [&](const cDBReadData& d) {
                    return d.device == self.st_dev && d.inode == self.st_ino;
                });
            if (above)
                warn(kucs::cLIMessage()
                     << "$KTR$Folder \"%folder%\" of the chip database is not read: it leads "
                        "back into \"%above%\"."
                     << ascii(dir.path) << ascii(seen->second));
            else
                warn(kucs::cLIMessage()
                     << "$KTR$Folder \"%folder%\" of the chip database is not read: it is the "
                        "folder \"%first%\", read already."
                     << ascii(dir.path) << ascii(seen->second));
        }
        mStack.pop_back();
        return false;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(stream.get());
        if (entry == nullptr) {
            if (errno != 0)
                kpi::cPosixFsExceptions::throwOSError(
                    "readdir", errno,
                    kpi::cPosixFsImpl::fromOsName(dir.osPath.data(), dir.osPath.size()));
            break;
        }
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        cDBReadData::Kind kind = cDBReadData::Other;
        if (entry->d_type == DT_DIR) {
            kind = cDBReadData::Directory;
        } else if (entry->d_type == DT_REG) {
            kind = cDBReadData::File;
        } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat target {};
            if (::fstatat(fd, entry->d_name, &target, 0) == 0)
                kind = S_ISDIR(target.st_mode)   ? cDBReadData::LinkedDirectory
                       : S_ISREG(target.st_mode) ? cDBReadData::File
                                                 : cDBReadData::Other;
        }
        dir.entries.push_back({static_cast<std::uint32_t>(dir.names.size()),
                               static_cast<std::uint32_t>(name.size()), kind});
        dir.names.append(name);
    }
    dir.listed = true;
    return true;
}

bool cDBReadImpl::directoryBatch(WalkKind kind, int* total) {
    if (mStack.empty())
        return false;
    const std::size_t base = mStack.size();
    int counter = 0;
    for (;;) {
        cDBReadData& dir = mStack.back();
        const bool ledBack = !dir.listed && !list(dir, kind);
        if (ledBack || dir.position == dir.entries.size()) {
            if (!ledBack)
                mStack.pop_back();
            if (mStack.size() < base)
                return !mStack.empty();
            // Back in the directory that entered it: its position has moved already.
            if (counter > cBatchEntries)
                return true;
            ++counter;
            continue;
        }
        const cDBReadData::cEntry entry = dir.entries[dir.position];
        const std::string_view osName(dir.names.data() + entry.nameStart, entry.nameLength);
        const bool isDirectory =
            entry.kind == cDBReadData::Directory || entry.kind == cDBReadData::LinkedDirectory;
        if (isDirectory || (entry.kind == cDBReadData::File && isDefinitionFile(osName))) {
            std::string path = entryPath(dir.path, text8(osName));
            if (osName.find('\\') != std::string_view::npos) {
                // A backslash separates names in the index: such a path cannot be stored.
                if (kind != CountWalk)
                    warn(kucs::cLIMessage()
                         << "$KTR$\"%path%\" of the chip database is skipped: its name holds a "
                            "backslash."
                         << ascii(path));
            } else if (isDirectory) {
                if (path.find(".svn") == std::string::npos) {
                    std::string osPath = entryPath(dir.osPath, osName);
                    pushDirectory(std::move(osPath), std::move(path));
                    ++mStack[mStack.size() - 2].position;
                    continue;
                }
            } else {
                handleFile(kind, dir, path, total);
            }
        }
        ++dir.position;
        if (counter > cBatchEntries)
            return true;
        ++counter;
    }
}

void cDBReadImpl::handleFile(WalkKind kind, cDBReadData& dir, std::string_view path, int* total) {
    const std::string_view key = cCfgDeviceFile::keyWithoutValue(path);
    if (!key.empty()) {
        if (kind != CountWalk)
            warn(kucs::cLIMessage() << "$KTR$Definition file \"%file%\" is skipped: a name of "
                                       "its path is the key \"%key%\" without a value."
                                    << ascii(path) << ascii(key));
        return;
    }
    switch (kind) {
    case DiskWalk:
        if (!mIndex.markFile(path, cCfgDevTree::cSeen, 0))
            mNewFiles.addFile(path, nullptr, 0);
        break;
    case CustomWalk:
        dir.deviceIndex = mDevices.addDefinitionFile(path, dir.deviceIndex, false);
        break;
    case CountWalk:
        ++*total;
        break;
    }
}

bool cDBReadImpl::step() {
    const bool scanDisk = !mSettings.useIndex || mSettings.checkConsistency;
    switch (miState) {
    case 0:
        break;
    case 1:
        mNewFiles.reset(0);
        if (mSettings.useIndex)
            loadIndex();
        break;
    case 2:
        if (scanDisk && directoryBatch(DiskWalk, nullptr))
            return true;
        break;
    case 3:
        if (scanDisk)
            checkConsistency();
        break;
    case 4:
        if (miWalkFirst < 0) {
            miWalkFirst = mDevices.count();
            mDevices.reserve(static_cast<std::size_t>(mDevices.count()) +
                             mIndex.countLeaves().leaves);
        }
        if (deviceWalkBatch())
            return true;
        if (mbChanged) {
            mDevices.insertSortedFrom(miWalkFirst);
        } else {
            tSortFirstLast pairs = mIndex.firstLast();
            for (cSortFirstLast& ends : pairs)
                if (ends.first >= 0) {
                    ends.first += miWalkFirst;
                    ends.last += miWalkFirst;
                }
            mDevices.setFirstLast(pairs);
        }
        break;
    case 5:
        if (mSettings.checkConsistency && mbChanged)
            saveIndex();
        break;
    case 6:
        mStack.clear();
        miCustomFirst = mDevices.count();
        if (!mCustomRoot.empty()) {
            std::string os;
            if (!kpi::cPosixFsImpl::tryOsPath(mCustomRoot, os))
                os.clear();
            pushDirectory(std::move(os), std8(mCustomRoot));
        }
        break;
    case 7:
        if (directoryBatch(CustomWalk, nullptr))
            return true;
        mDevices.insertSortedFrom(miCustomFirst);
        break;
    case 8:
        return false;
    default:
        cChipTreeExceptions::throwStateError();
    }
    ++miState;
    return true;
}

bool cDBReadImpl::countStep(int& total) { return directoryBatch(CountWalk, &total); }

void cDBReadImpl::loadIndex() {
    if (!mIndex.empty() || mIndex.error() != 0)
        return;
    kpi::debugLine(cDBReadImplUnit, __LINE__, "Load index...");
    mIndex.Load(mIndexFile);
    kpi::debugLine(cDBReadImplUnit, __LINE__,
                   "Load done: empty list=", mIndex.empty() ? "true" : "false",
                   " err=", mIndex.error());
    if (mIndex.error() == 0)
        return;
    const kstd::cAsciiString reason(mIndex.lastFailure().c_str());
    // No index yet (the first start): built from the folder, nothing went wrong.
    std::string os;
    struct stat info {};
    if (mSettings.checkConsistency && kpi::cPosixFsImpl::tryOsPath(mIndexFile, os) &&
        ::lstat(os.c_str(), &info) != 0 && errno == ENOENT) {
        inform(kucs::cLIMessage() << "$KTR$The chip database index \"%file%\" does not exist "
                                     "yet; it is built from the database folder."
                                  << mIndexFile);
        return;
    }
    if (mSettings.checkConsistency)
        warn(kucs::cLIMessage() << "$KTR$The chip database index \"%file%\" could not be read "
                                   "(%reason%); it is built again from the database folder."
                                << mIndexFile << reason);
    else
        warn(kucs::cLIMessage() << "$KTR$The chip database index \"%file%\" could not be read "
                                   "(%reason%), so the database's devices are not listed. "
                                   "Generate the index, or switch on CheckConsistency to "
                                   "build it at the next start."
                                << mIndexFile << reason);
}

void cDBReadImpl::checkConsistency() {
    const cCfgDevTree::cLeafCount count = mIndex.countLeaves();
    if (count.leaves != count.seen) {
        mbChanged = true;
        (void)mIndex.pruneUnseen();
    }
    if (!mNewFiles.empty()) {
        mbChanged = true;
        if (mIndex.empty()) {
            mIndex.adoptRoot(mNewFiles);
        } else {
            mIndex.mergeFrom(mNewFiles);
            mNewFiles.reset(0);
        }
    }
    if (mbChanged)
        kpi::debugLine(cDBReadImplUnit, __LINE__, "\t>>the sort lists must be calculated new");
}

bool cDBReadImpl::deviceWalkBatch() {
    miWalkHandled = 0;
    const bool more = mIndex.walk(&cDBReadImpl::deviceWalkLeaf, this, false);
    miProcessed += miWalkHandled;
    return more;
}

bool cDBReadImpl::deviceWalkLeaf(std::string_view path, const cCfgDevTree::cFileStc& leaf,
                                 void* user) {
    cDBReadImpl& scan = *static_cast<cDBReadImpl*>(user);
    const int d = scan.mDevices.addDefinitionFile(path, -1, false);
    if (!scan.mbChanged) {
        const tSortLinks* links = leaf.links();
        if (links == nullptr || scan.mDevices.device(d) == nullptr)
            cChipTreeExceptions::throwReadSortNode();
        tSortLinks shifted = *links;
        if (scan.miWalkFirst != 0)
            for (cSortlist& l : shifted) {
                l.next = l.next >= 0 ? l.next + scan.miWalkFirst : l.next;
                l.prev = l.prev >= 0 ? l.prev + scan.miWalkFirst : l.prev;
            }
        scan.mDevices.setSortLinks(d, shifted);
    }
    return ++scan.miWalkHandled < cBatchLeaves;
}

void cDBReadImpl::saveIndex() {
    std::string failure;
    if (!saveIndex(mDevices, mIndexFile, failure))
        warn(kucs::cLIMessage() << "$KTR$The chip database index \"%file%\" could not be "
                                   "written (%reason%)."
                                << mIndexFile << kstd::cAsciiString(failure.c_str()));
}

bool cDBReadImpl::saveIndex(const cDeviceList& devices, const kucs::cString& file,
                            std::string& failure) {
    if (devices.count() == 0)
        return true;
    kpi::debugLine(cDBReadImplUnit, __LINE__, "Save index list...");
    cCfgDevTree tree;
    for (int d = 0; d < devices.count(); ++d) {
        const cCfgDeviceFile& device = *devices.device(d);
        tree.addFile(device.pathView(), device.sortLinks().data(), cSortOrderCount);
    }
    tree.setFirstLast(devices.firstLast());
    tree.Save(file);
    kpi::debugLine(cDBReadImplUnit, __LINE__, "Save done");
    failure = tree.lastFailure();
    return tree.error() != 2;
}

kucs::cString cDBReadImpl::indexFileOf(const kucs::cString& dbRoot) {
    kucs::cString file(dbRoot);
    file.appendC("/index.cdt");
    return file;
}

void cDBReadImpl::inform(const kucs::cLIMessage& message) {
    kucs::cString text;
    message.untranslated(text);
    kpi::debugLine(cDBReadImplUnit, __LINE__, "Information: ", text);
    sigInformation(message);
}

void cDBReadImpl::warn(const kucs::cLIMessage& message) {
    kucs::cString text;
    message.untranslated(text);
    kpi::debugLine(cDBReadImplUnit, __LINE__, "Warning: ", text);
    sigWarning(message);
}

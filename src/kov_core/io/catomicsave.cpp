// The atomic whole-file save: checks of the target, the exclusively created temporary file
// beside it, and the synced rename.
#include "kov_core/io/catomicsave.h"

#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cfs.h"
#include "kov_core/io/cioexceptions.h"
#include "kov_core/io/cpath.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/coserrorexception.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>

namespace kio {

namespace {

constexpr unsigned int cMaxLinks = 40;
/// Names tried for the temporary file before the save gives up.
constexpr unsigned int cMaxAttempts = 100;

/// Distinguishes the temporary names of saves running at the same time in this process.
std::atomic<unsigned int> gTempCounter{0};

/// The final target of a chain of symbolic links, else name itself.
kucs::cString finalPath(cFs& fs, const kucs::cString& name) {
    kucs::cString path = name;
    for (unsigned int links = 0; links < cMaxLinks; ++links) {
        const cFileInfo info = fs.fileInfo(path);
        if (!info.exists(false, nullptr, cFileInfoFlags::LastWrite) || !info.isSymLink())
            return path;
        const kucs::cString target = info.readLink();
        if (cPath::isRelative(target) && cPath::pathComponentLength(path) != 0) {
            kucs::cString dir;
            cPath::storePathComponent(path, dir);
            path = dir + target;
        } else {
            path = target;
        }
    }
    throw kstd::cOSErrorException(kstd::cAsciiString("open"), ELOOP, name);
}

/// ".tmp-<pid>-<counter><random>": unique within the process, hard to guess outside it.
kucs::cString temporarySuffix() {
    static thread_local std::mt19937 random{std::random_device{}()};
    const std::string suffix = ".tmp-" + std::to_string(::getpid()) + "-" +
                               std::to_string(++gTempCounter) + std::to_string(random() % 1000000);
    return kucs::cString(suffix.c_str());
}

/// Whether the user may write the existing file at os: the system's check, except for the
/// superuser, whom only a file without any write bit stops.
bool writable(const std::string& os, const cPermissions& permissions, int& error) {
    if (::geteuid() == 0) {
        error = EACCES;
        return permissions.isWriteable();
    }
    if (::faccessat(AT_FDCWD, os.c_str(), W_OK, AT_EACCESS) == 0)
        return true;
    error = errno;
    return error != EACCES && error != EPERM && error != EROFS && error != ETXTBSY;
}

/// Makes the rename itself durable; the save has happened when this fails.
void syncFolderOf(const std::string& os) {
    const std::size_t slash = os.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : os.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

cAtomicSave::cAtomicSave(const kucs::cString& target) : mName(target) {
    try {
        if (target.empty())
            throw kstd::cOSErrorException(kstd::cAsciiString("open"), ENOENT, target);
        mTarget = finalPath(kpi::system().fileSystem, target);
        checkTarget();
        createTemporary();
    } catch (const kstd::cAbstractException& e) {
        removeTemporary();
        fail(e);
    }
}

cAtomicSave::~cAtomicSave() { removeTemporary(); }

void cAtomicSave::fail(const kstd::cAbstractException& cause) const {
    cIOExceptions::throwUnableWriteFile(cause, mName);
}

void cAtomicSave::checkTarget() const {
    const cFileInfo info = kpi::system().fileSystem.fileInfo(mTarget);
    if (!info.exists(true, nullptr, cFileInfoFlags::LastWrite))
        return;
    if (info.isDir(true))
        throw kstd::cOSErrorException(kstd::cAsciiString("open"), EISDIR, mTarget);
    std::string os;
    if (!kpi::cPosixFsImpl::tryOsPath(mTarget, os))
        return;
    int error = 0;
    if (!writable(os, info.permissions(true), error))
        throw kstd::cOSErrorException(kstd::cAsciiString("open"), error, mTarget);
}

void cAtomicSave::createTemporary() {
    cFs& fs = kpi::system().fileSystem;
    for (unsigned int attempt = 1;; ++attempt) {
        mTemporary = mTarget + temporarySuffix();
        mFile.emplace(fs, mTemporary);
        try {
            // Exclusive: fails on any existing entry, a symbolic link included.
            mFile->open(mTemporary, OpenWriteFs, CreateExclusive, WriteTruncate, true);
            break;
        } catch (const kstd::cAbstractException&) {
            const bool taken = fs.exists(mTemporary, false, nullptr, cFileInfoFlags::LastWrite);
            mFile.reset();
            mTemporary = kucs::cString(); // not ours: never removed
            if (!taken || attempt == cMaxAttempts)
                throw;
        }
    }
    const cFileInfo old = fs.fileInfo(mTarget);
    if (old.exists(true, nullptr, cFileInfoFlags::LastWrite))
        fs.setPermissions(mTemporary, old.permissions(true), true);
}

void cAtomicSave::removeTemporary() noexcept {
    if (mCommitted || mTemporary.empty())
        return;
    // The save already failed and reports that; a leftover file is all that is lost here.
    try {
        if (mFile)
            mFile->close();
    } catch (const kstd::cAbstractException&) {
    }
    try {
        cFs& fs = kpi::system().fileSystem;
        if (fs.exists(mTemporary, false, nullptr, cFileInfoFlags::LastWrite))
            fs.remove(mTemporary);
    } catch (const kstd::cAbstractException&) {
    }
    mTemporary = kucs::cString();
}

void cAtomicSave::write(const void* data, std::uint64_t count) {
    cFile& temp = file();
    try {
        const auto* bytes = static_cast<const char*>(data);
        for (std::uint64_t done = 0; done < count;) {
            const std::uint64_t written = temp.write(bytes + done, count - done);
            if (written == 0) // no progress: give up instead of looping
                throw kstd::cOSErrorException(kstd::cAsciiString("write"), EIO, mTemporary);
            done += written;
        }
    } catch (const kstd::cAbstractException& e) {
        removeTemporary();
        fail(e);
    }
}

cFile& cAtomicSave::file() {
    if (!mFile || mCommitted)
        fail(kstd::cOSErrorException(kstd::cAsciiString("write"), EBADF, mTemporary));
    return *mFile;
}

void cAtomicSave::commit() {
    cFile& temp = file();
    try {
        temp.sync();
        temp.close(); // the object stays: writers may still hold it
        kpi::system().fileSystem.rename(mTemporary, mTarget);
        mCommitted = true;
    } catch (const kstd::cAbstractException& e) {
        removeTemporary();
        fail(e);
    }
    std::string os;
    if (kpi::cPosixFsImpl::tryOsPath(mTarget, os))
        syncFolderOf(os);
}

} // namespace kio

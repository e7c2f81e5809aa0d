// The serial-number file's lock: flock on a lock file of its own beside it.
#include "mod_serialnumberprovider/csvvrkserialnumber/cserialfilelock.h"

#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "mod_serialnumberprovider/csvvrkserialnumber/cserialnoexceptions.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

/// Opens the lock file at path, creating it when missing; -1 with errno on failure. No link
/// is followed and nothing blocks (a FIFO would block a plain open). An existing file is
/// opened without O_CREAT, which the kernel refuses for another user's file in a sticky
/// folder (fs.protected_regular).
int openLockFile(const char* path) {
    constexpr int cFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(path, cFlags);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        fd = ::open(path, cFlags | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
        // Created by another process meanwhile: open that one.
    }
    return -1;
}

} // namespace

cSerialFileLock::cSerialFileLock(const kucs::cString& fileName) {
    const kstd::cAsciiString shown = fileName.ascii('?');
    std::string path;
    if (!kpi::cPosixFsImpl::tryOsPath(fileName, path) || path.empty())
        cSerialNoExceptions::throwLock(shown, std::strerror(EINVAL));
    path += ".lock";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(cWaitMs);
    // The holder removes the lock file when it lets go: a lock taken on a file that is no
    // longer the one at path is taken anew on the one there now.
    while (true) {
        // Only a regular file is taken; the lock needs no write access, so the lock file of
        // a shared serial-number file may be read-only for some.
        mFd = openLockFile(path.c_str());
        if (mFd < 0)
            cSerialNoExceptions::throwLock(shown, std::strerror(errno));
        struct stat info {};
        if (::fstat(mFd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(mFd);
            cSerialNoExceptions::throwLock(shown, "the lock file is no regular file");
        }
        while (::flock(mFd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EINTR)
                continue;
            if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
                ::close(mFd);
                cSerialNoExceptions::throwLock(
                    shown, error == EWOULDBLOCK ? "another process holds it" : std::strerror(error));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        struct stat now {};
        if (::lstat(path.c_str(), &now) == 0 && now.st_dev == info.st_dev &&
            now.st_ino == info.st_ino) {
            mPath = std::move(path);
            return;
        }
        ::close(mFd);
        if (std::chrono::steady_clock::now() >= deadline)
            cSerialNoExceptions::throwLock(shown, "another process holds it");
    }
}

cSerialFileLock::~cSerialFileLock() {
    // Removed while held: nothing stays beside the serial-number file once it is let go. One
    // that cannot be removed (another user's in a sticky folder) stays and serves the next.
    static_cast<void>(::unlink(mPath.c_str()));
    ::close(mFd); // closing releases the lock
}

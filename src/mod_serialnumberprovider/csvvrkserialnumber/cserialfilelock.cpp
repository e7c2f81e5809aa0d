// The serial-number file's lock: flock on a lock file of its own beside it.
#include "mod_serialnumberprovider/csvvrkserialnumber/cserialfilelock.h"

#include "mod_serialnumberprovider/csvvrkserialnumber/cserialnoexceptions.h"

#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

cSerialFileLock::cSerialFileLock(const kucs::cString& fileName) {
    const kstd::cAsciiString shown = fileName.ascii('?');
    std::string path;
    if (!kpi::cPosixFsImpl::tryOsPath(fileName, path) || path.empty())
        cSerialNoExceptions::throwLock(shown, std::strerror(EINVAL));
    path += ".lock";
    // No link is followed and nothing but a regular file is taken (a FIFO would block the
    // open); the lock needs no write access, so a shared file can be read-only for some.
    mFd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (mFd < 0)
        cSerialNoExceptions::throwLock(shown, std::strerror(errno));
    struct stat info {};
    if (::fstat(mFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(mFd);
        cSerialNoExceptions::throwLock(shown, "the lock file is no regular file");
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(cWaitMs);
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
}

cSerialFileLock::~cSerialFileLock() { ::close(mFd); } // closing releases the lock

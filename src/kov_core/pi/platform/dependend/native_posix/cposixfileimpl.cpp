// The POSIX file implementation: a C stream with 64-bit positions behind the block device.
// Every transfer is split into chunks; closing always closes the stream, reporting what
// failed on the way afterwards.
#include "kov_core/pi/platform/dependend/native_posix/cposixfileimpl.h"

#include "kov_core/io/cabstractioblockdevice.h"
#include "kov_core/io/cioexceptions.h"
#include "kov_core/io/faultseam.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfileinfoimpl.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfsexceptions.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfsimpl.h"
#include "kov_core/std/cabstractexception.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kpi {

namespace {

constexpr const char* cSource = "kov_core/pi/platform/dependend/native_posix/cposixfileimpl";
/// Attempts of one chunk that the system interrupts (EINTR) before the failure counts.
constexpr unsigned int cAttempts = 3;

bool isWriting(kio::OpenMode openMode) {
    return openMode == kio::OpenWrite || openMode == kio::OpenWriteFs;
}

/// The mode that opens an open file again "the same way": never emptying or exclusive.
std::string reopenMode(kio::OpenMode openMode, kio::CreateMode createMode,
                       kio::WriteMode writeMode) {
    if (isWriting(openMode) && writeMode != kio::WriteAppend)
        return "r+b";
    const kio::CreateMode keep = createMode == kio::CreateExclusive ? kio::CreateNone : createMode;
    return cPosixFileImpl::modeString(openMode, keep, writeMode);
}

/// Opens path for reading without waiting (a FIFO without writer, a device) and refuses
/// anything but a regular file before a byte is read; the stream then blocks as usual.
std::FILE* openRegularForReading(const kucs::cString& name, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        cPosixFsExceptions::throwOSError("open", errno,
                                         cPosixFsImpl::fromOsName(path.data(), path.size()));
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISREG(info.st_mode) && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (error != 0)
            cPosixFsExceptions::throwOSError("open", error, name);
        if (S_ISDIR(info.st_mode))
            kio::cIOExceptions::throwIsFolder(name);
        kio::cIOExceptions::throwNotRegularFile(name);
    }
    std::FILE* stream = ::fdopen(fd, "rb");
    if (stream == nullptr) {
        error = errno;
        ::close(fd);
        cPosixFsExceptions::throwOSError("open", error, name);
    }
    return stream;
}

} // namespace

cPosixFileImpl::cPosixFileImpl(kio::cFs& fileSystem, kio::cAbstractIOBlockDevice& device)
    : kio::cAbstractFileImpl(fileSystem, device) {}

cPosixFileImpl::~cPosixFileImpl() {
    try {
        close();
    } catch (const kstd::cAbstractException& e) {
        cAbstractOut& out = system().debugOut;
        const kp::cLocker::cLock lock(&out.mutex());
        out.debugMessage(cSource, __LINE__)
            << "Closing file \"" << mName << "\" failed:" << cAbstractOut::endl
            << cAbstractOut::clearDebugMessage();
        e.dump();
    } catch (const std::exception& e) {
        cAbstractOut& out = system().debugOut;
        const kp::cLocker::cLock lock(&out.mutex());
        out.debugMessage(cSource, __LINE__)
            << "Closing file \"" << mName << "\" failed: " << e.what() << cAbstractOut::endl
            << cAbstractOut::clearDebugMessage();
    }
}

std::string cPosixFileImpl::modeString(kio::OpenMode openMode, kio::CreateMode createMode,
                                       kio::WriteMode writeMode) {
    if (openMode == kio::OpenRead)
        return "rb";
    if (!isWriting(openMode))
        return "b";
    std::string mode = writeMode == kio::WriteAppend ? "a" : "w";
    if (createMode != kio::CreateNone && createMode != kio::CreateExclusive)
        mode += '+';
    mode += 'b';
    if (createMode == kio::CreateExclusive)
        mode += 'x'; // O_EXCL: the existence check and the creation are one step
    return mode;
}

kstd::tAutoPtr<kio::cAbstractFileImpl>
cPosixFileImpl::clone(kio::cAbstractIOBlockDevice& device) const {
    kstd::tAutoPtr<cPosixFileImpl> copy(new cPosixFileImpl(fs(), device));
    copy->mbWritable = mbWritable;
    copy->mbRemoveOnClose = mbRemoveOnClose;
    copy->mName = mName;
    copy->mSettings = mSettings;
    if (mpStream != nullptr) {
        if (mbWritable && std::fflush(mpStream) != 0) // the new stream must see these bytes
            cPosixFsExceptions::throwOSError("write", errno, mName);
        copy->openStream(mName,
                         reopenMode(mSettings.openMode, mSettings.createMode, mSettings.writeMode),
                         false);
        copy->seek(static_cast<long long>(pos()), kio::SeekStart);
    }
    return kstd::tAutoPtr<kio::cAbstractFileImpl>(copy.release());
}

const kucs::cString& cPosixFileImpl::name() const { return mName; }

void cPosixFileImpl::remove() {
    if (::unlink(cPosixFsImpl::osPath(mName, "unlink").c_str()) != 0)
        cPosixFsExceptions::throwOSError("unlink", errno, mName);
}

void cPosixFileImpl::setRemoveOnClose() { mbRemoveOnClose = true; }

void cPosixFileImpl::release() { mbRemoveOnClose = false; }

void cPosixFileImpl::rename(const kucs::cString& to) {
    const std::string from = cPosixFsImpl::osPath(mName, "rename");
    const std::string target = cPosixFsImpl::osPath(to, "rename");
    if (const int fault = kio::faults::check(kio::faults::cStep::Rename, target, from))
        cPosixFsExceptions::throwOSError("rename", fault, mName);
    if (::rename(from.c_str(), target.c_str()) != 0)
        cPosixFsExceptions::throwOSError("rename", errno, mName);
}

kstd::cDateTime cPosixFileImpl::lastModified() const {
    struct stat info {};
    cPosixFileInfoImpl::information(mName, true, info);
    return cPosixFileInfoImpl::timeStampOf(info, kio::cFileInfoFlags::LastWrite);
}

void cPosixFileImpl::open(const kucs::cString& name, kio::OpenMode openMode,
                          kio::CreateMode createMode, kio::WriteMode writeMode, bool flag) {
    close();
    mSettings = cOpenSettings{name, openMode, createMode, writeMode, flag};
    const std::string mode = modeString(openMode, createMode, writeMode);
    if (name.empty())
        cPosixFsExceptions::throwEmptyFileName();
    openStream(name, mode, isWriting(openMode) && createMode == kio::CreateExclusive);
    mbWritable = isWriting(openMode);
    mName = name;
}

void cPosixFileImpl::openStream(const kucs::cString& name, const std::string& mode,
                                bool exclusive) {
    const std::string path = cPosixFsImpl::osPath(name, "open");
    if (mode == "rb") {
        mpStream = openRegularForReading(name, path);
        return;
    }
    if (const int fault = kio::faults::check(kio::faults::cStep::Open, path))
        cPosixFsExceptions::throwOSError("open", fault, name);
    std::FILE* stream = std::fopen(path.c_str(), mode.c_str());
    if (stream == nullptr) {
        const int error = errno;
        if (exclusive && error == EEXIST)
            cPosixFsExceptions::throwFileExists(name);
        cPosixFsExceptions::throwOSError("open", error,
                                         cPosixFsImpl::fromOsName(path.data(), path.size()));
    }
    mpStream = stream;
}

void cPosixFileImpl::close() {
    bd().touchSize();
    beforeClose();
    if (mpStream == nullptr)
        return;
    std::exception_ptr failure;
    try {
        bd().flush(); // also a read-only file: its dirty bytes must not vanish unreported
    } catch (...) {
        failure = std::current_exception();
    }
    const int rc = std::fclose(mpStream);
    const int error = errno;
    mpStream = nullptr;
    mbWritable = false;
    if (rc != 0 && !failure) {
        try {
            cPosixFsExceptions::throwOSError("close", error);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (mbRemoveOnClose) {
        try {
            remove();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void cPosixFileImpl::beforeClose() {}

void cPosixFileImpl::truncate(unsigned int length) {
    if (mpStream == nullptr)
        cPosixFsExceptions::throwClosedOnTruncate();
    if (std::fflush(mpStream) != 0 || ::ftruncate(::fileno(mpStream), length) != 0)
        cPosixFsExceptions::throwUnableToTruncate(errno, mName);
    bd().touchSize();
}

unsigned long long cPosixFileImpl::transfer(void* buffer, unsigned long long count, bool reading) {
    if (!reading && kio::faults::armed())
        if (const int fault = kio::faults::hit(kio::faults::cStep::Write,
                                               cPosixFsImpl::osPath(mName, "write"), {}))
            cPosixFsExceptions::throwOSError("write", fault, mName);
    auto* bytes = static_cast<char*>(buffer);
    unsigned long long done = 0;
    unsigned int interrupted = 0;
    std::clearerr(mpStream); // a file may have grown since a read met its end
    while (done < count) {
        const std::size_t chunk = static_cast<std::size_t>(std::min(count - done, cChunk));
        const std::size_t moved = reading ? std::fread(bytes + done, 1, chunk, mpStream)
                                          : std::fwrite(bytes + done, 1, chunk, mpStream);
        done += moved;
        if (moved == chunk)
            continue;
        if (std::ferror(mpStream) == 0)
            break; // the end of the file
        const int error = errno;
        std::clearerr(mpStream);
        if (error == EINTR && ++interrupted < cAttempts)
            continue;
        cPosixFsExceptions::throwOSError(reading ? "read" : "write", error, mName);
    }
    return done;
}

unsigned long long cPosixFileImpl::read(void* buffer, unsigned long long count) {
    if (mpStream == nullptr)
        cPosixFsExceptions::throwClosedOnRead();
    return transfer(buffer, count, true);
}

unsigned long long cPosixFileImpl::write(const void* buffer, unsigned long long count) {
    if (mpStream == nullptr)
        cPosixFsExceptions::throwClosedOnWrite();
    bd().touchSize();
    // fwrite does not change the bytes; transfer() serves both directions.
    return transfer(const_cast<void*>(buffer), count, false);
}

void cPosixFileImpl::mmap() { cPosixFsExceptions::throwMMapNotSupported(); }

void cPosixFileImpl::seek(long long offset, kio::SeekMode mode) {
    if (mpStream == nullptr)
        cPosixFsExceptions::throwClosedOnSeek();
    bd().touchSize();
    const int origin = mode == kio::SeekCurrent ? SEEK_CUR
                       : mode == kio::SeekEnd   ? SEEK_END
                                                : SEEK_SET;
    if (::fseeko(mpStream, static_cast<off_t>(offset), origin) != 0)
        cPosixFsExceptions::throwOSError("seek", errno, mName);
}

unsigned long long cPosixFileImpl::pos() const {
    if (mpStream == nullptr)
        cPosixFsExceptions::throwClosedOnSeek();
    const off_t position = ::ftello(mpStream);
    if (position < 0)
        cPosixFsExceptions::throwOSError("seek", errno, mName);
    return static_cast<unsigned long long>(position);
}

void cPosixFileImpl::flush() {
    bd().flush();
    if (mpStream != nullptr && mbWritable && std::fflush(mpStream) != 0)
        cPosixFsExceptions::throwOSError("write", errno, mName);
}

void cPosixFileImpl::sync() {
    flush();
    if (mpStream != nullptr && mbWritable && kio::faults::armed())
        if (const int fault = kio::faults::hit(kio::faults::cStep::Sync,
                                               cPosixFsImpl::osPath(mName, "fsync"), {}))
            cPosixFsExceptions::throwOSError("fsync", fault, mName);
    if (mpStream != nullptr && mbWritable && ::fsync(::fileno(mpStream)) != 0)
        cPosixFsExceptions::throwOSError("fsync", errno, mName);
}

} // namespace kpi

// The file: forwards to its implementation, wraps open failures, and keeps the block cache
// coherent with direct reads, writes and truncation.
#include "kov_core/io/cfile.h"

#include "kov_core/io/cfs.h"
#include "kov_core/io/cioblockdeviceimpl.h"
#include "kov_core/io/cioexceptions.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cabstractendec.h"
#include "kov_core/ucs/cstring.h"

#include <exception>

namespace kio {

namespace {

constexpr const char* cSource = "kov_core/io/cfile";

kucs::cString decodedPath(const char* path) {
    KSTD_ASSERT(path != 0, cSource);
    kucs::cString text;
    const kstd::cConstCStringRef bytes(path);
    kpi::system().fileSystem.endec().decode(kucs::cAbstractEnDec::tConstByteRef(bytes, 0), text);
    return text;
}

/// Marks the cached block invalid when a direct change leaves, also by an exception.
class cDirectChange {
public:
    explicit cDirectChange(cIOBlockDeviceImpl& cache) : mCache(cache) {
        cache.beforeDirectAccess();
    }
    cDirectChange(const cDirectChange&) = delete;
    cDirectChange& operator=(const cDirectChange&) = delete;
    ~cDirectChange() { mCache.afterDirectChange(); }

private:
    cIOBlockDeviceImpl& mCache;
};

} // namespace

cFile::cFile(cFs& fileSystem, const kucs::cString& name)
    : mpImpl(fileSystem.createFileImpl(*this, name)) {}

cFile::cFile(const kucs::cString& path, OpenMode openMode, CreateMode createMode,
             WriteMode writeMode)
    : cFile(kpi::system().fileSystem, path) {
    open(path, openMode, createMode, writeMode, true);
}

cFile::cFile(const char* path, OpenMode openMode, CreateMode createMode, WriteMode writeMode)
    : cFile(decodedPath(path), openMode, createMode, writeMode) {}

cFile::cFile(const cFile& other)
    : cAbstractIOBlockDevice(other), mpImpl(other.mpImpl->clone(*this)) {}

cFile& cFile::operator=(const cFile& other) {
    cFile copy(other);
    swap(copy);
    return *this;
}

cFile::~cFile() {
    // Closed here, while the implementation can still reach this device for the last flush.
    try {
        close();
    } catch (const kstd::cAbstractException& e) {
        kpi::cAbstractOut& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(&out.mutex());
        out.debugMessage(cSource, __LINE__)
            << "Closing file \"" << mpImpl->name() << "\" failed:" << kpi::cAbstractOut::endl
            << kpi::cAbstractOut::clearDebugMessage();
        e.dump();
    } catch (const std::exception& e) {
        kpi::cAbstractOut& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(&out.mutex());
        out.debugMessage(cSource, __LINE__) << "Closing file \"" << mpImpl->name()
                                            << "\" failed: " << e.what() << kpi::cAbstractOut::endl
                                            << kpi::cAbstractOut::clearDebugMessage();
    }
}

void cFile::swap(cFile& other) noexcept {
    cAbstractIOBlockDevice::swap(other);
    mpImpl.swap(other.mpImpl);
    mpImpl->swapBD(*other.mpImpl);
}

std::uint64_t cFile::read(void* buffer, std::uint64_t count) {
    cache().beforeDirectAccess();
    return mpImpl->read(buffer, count);
}

std::uint64_t cFile::write(const void* data, std::uint64_t count) {
    const cDirectChange change(cache());
    return mpImpl->write(data, count);
}

const kucs::cString& cFile::name() const { return mpImpl->name(); }

void cFile::seek(std::int64_t offset, SeekMode mode) { mpImpl->seek(offset, mode); }

std::uint64_t cFile::pos() const { return mpImpl->pos(); }

void cFile::truncate(unsigned int size) {
    const cDirectChange change(cache());
    mpImpl->truncate(size);
}

void cFile::mmap() {
    mpImpl->mmap();
    setPreferredBlockSize(0);
}

void cFile::remove() { mpImpl->remove(); }

void cFile::setRemoveOnClose() { mpImpl->setRemoveOnClose(); }

void cFile::release() { mpImpl->release(); }

void cFile::rename(const kucs::cString& name) { mpImpl->rename(name); }

kstd::cDateTime cFile::lastModified() const { return mpImpl->lastModified(); }

void cFile::open(const kucs::cString& path, OpenMode openMode, CreateMode createMode,
                 WriteMode writeMode, bool flag) {
    try {
        mpImpl->open(path, openMode, createMode, writeMode, flag);
    } catch (const kstd::cAbstractException& e) {
        cache().discard(); // the previous file is closed all the same
        cIOExceptions::throwUnableOpenFile(e, path);
    }
    cache().discard();
}

void cFile::close() {
    try {
        mpImpl->close();
    } catch (...) {
        cache().discard(); // the file is closed; what could not be written is reported
        throw;
    }
    cache().discard();
}

void cFile::flush() { mpImpl->flush(); }

void cFile::sync() { mpImpl->sync(); }

cFs& cFile::fs() const { return mpImpl->fs(); }

} // namespace kio

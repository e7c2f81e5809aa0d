// kio::cFile: the file of the system, read and written as a stream, positioned with seek,
// and usable as a byte array through the block-device proxy. The work is done by a file
// implementation made by the file system the file belongs to.
#pragma once

#include "kov_core/io/cabstractfileimpl.h"
#include "kov_core/io/cabstractioblockdevice.h"
#include "kov_core/io/openmodes.h"
#include "kov_core/std/cdatetime.h"
#include "kov_core/std/tautoptr.h"

#include <cstdint>

namespace kucs {
class cString;
}

namespace kio {

class cFs;

/// One file. Owns its implementation (never null) and, through the block-device base, its
/// block cache. Direct reads and writes keep the cache coherent: dirty cache bytes are
/// written back before them, and a write, truncation, open or close invalidates the cached
/// block. Short reads and writes are not failures here: read() and write() return the
/// counts moved. Copies work on the same file through their own implementation and cache.
class cFile : public cAbstractIOBlockDevice {
public:
    /// A closed file of fileSystem, whose implementation is made for this file and name.
    cFile(cFs& fileSystem, const kucs::cString& name);
    /// A file of the system's file system, opened with path, the modes and true.
    cFile(const kucs::cString& path, OpenMode openMode, CreateMode createMode, WriteMode writeMode);
    /// The bytes of path decoded with the system file system's encoder, then as above.
    cFile(const char* path, OpenMode openMode, CreateMode createMode, WriteMode writeMode);
    /// Own cache copied from other's and own implementation cloned from other's: an open
    /// file is opened again at the same position.
    cFile(const cFile& other);
    /// Copy and swap.
    cFile& operator=(const cFile& other);
    /// Closes the file; a failure of the last flush or of the close is written to the
    /// debug output (the file is closed all the same).
    ~cFile() override;
    /// Exchanges the caches' state and the implementations.
    void swap(cFile& other) noexcept;

    /// Reads up to count bytes at the position; fewer at the end of the file.
    std::uint64_t read(void* buffer, std::uint64_t count) override;
    /// Writes count bytes at the position; returns the bytes written.
    std::uint64_t write(const void* data, std::uint64_t count) override;
    /// The name given to open.
    [[nodiscard]] const kucs::cString& name() const override;
    void seek(std::int64_t offset, SeekMode mode) override;
    [[nodiscard]] std::uint64_t pos() const override;
    /// The file ends after size bytes.
    void truncate(unsigned int size) override;
    /// Maps the file where the platform can; then the preferred block size is 0 (the whole
    /// file counts as present).
    void mmap() override;

    /// Deletes the named file.
    virtual void remove();
    /// The file is deleted when it is closed.
    virtual void setRemoveOnClose();
    /// Withdraws setRemoveOnClose.
    virtual void release();
    /// Renames the named file; name() stays.
    virtual void rename(const kucs::cString& name);
    /// Time of the last write (UTC).
    [[nodiscard]] virtual kstd::cDateTime lastModified() const;
    /// Closes a previously open file and opens path. A failure of the implementation
    /// throws cIOExceptions::throwUnableOpenFile with it linked as the cause.
    virtual void open(const kucs::cString& path, OpenMode openMode, CreateMode createMode,
                      WriteMode writeMode, bool flag);
    /// Closes (dirty cache bytes are written back first); closing again has no effect.
    virtual void close();
    /// Writes dirty cache bytes back.
    virtual void flush();
    /// flush(), then makes the written bytes durable on the storage (fsync on POSIX).
    void sync();

    /// The file system that made the implementation.
    [[nodiscard]] cFs& fs() const;

private:
    kstd::tAutoPtr<cAbstractFileImpl> mpImpl;
};

} // namespace kio

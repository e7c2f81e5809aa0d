// kio::cAbstractFileImpl: the implementation interface behind kio::cFile, one file of a
// platform, working for the block device (the file object) whose cache it feeds.
#pragma once

#include "kov_core/io/openmodes.h"
#include "kov_core/std/cdatetime.h"
#include "kov_core/std/tautoptr.h"

namespace kucs {
class cString;
}

namespace kio {

class cFs;
class cAbstractIOBlockDevice;

/// One file. Borrows the file system and the block device it works for; both must outlive
/// it. The implementation calls touchSize() of its device before it writes or seeks, after
/// it truncates and at the start of a close, and its flush() writes the device's dirty cache
/// block back. Not copyable (see clone).
class cAbstractFileImpl {
public:
    cAbstractFileImpl(cFs& fileSystem, cAbstractIOBlockDevice& device)
        : mFs(fileSystem), mpBD(&device) {}
    cAbstractFileImpl(const cAbstractFileImpl&) = delete;
    cAbstractFileImpl& operator=(const cAbstractFileImpl&) = delete;
    /// Closes an open file; failures are not reported to the caller.
    virtual ~cAbstractFileImpl();

    /// A second file object for device on the same file, opened the same way and at the same
    /// position when this one is open.
    [[nodiscard]] virtual kstd::tAutoPtr<cAbstractFileImpl>
    clone(cAbstractIOBlockDevice& device) const = 0;
    /// The file's name as given to open (empty before).
    [[nodiscard]] virtual const kucs::cString& name() const = 0;
    /// Deletes the named file.
    virtual void remove() = 0;
    /// The file is deleted when it is closed.
    virtual void setRemoveOnClose() = 0;
    /// Withdraws setRemoveOnClose.
    virtual void release() = 0;
    /// Renames the named file to to; name() stays as it was.
    virtual void rename(const kucs::cString& to) = 0;
    /// Time of the last write (UTC).
    [[nodiscard]] virtual kstd::cDateTime lastModified() const = 0;
    /// Closes a previously open file and opens name; the last argument is the
    /// implementation's own option.
    virtual void open(const kucs::cString& name, OpenMode openMode, CreateMode createMode,
                      WriteMode writeMode, bool flag) = 0;
    /// Closes; a closed file closes again without effect.
    virtual void close() = 0;
    /// Ends the file after length bytes.
    virtual void truncate(unsigned int length) = 0;
    /// Reads up to count bytes into buffer; fewer only at the end of the file.
    virtual unsigned long long read(void* buffer, unsigned long long count) = 0;
    /// Writes count bytes from buffer; returns the bytes written.
    virtual unsigned long long write(const void* buffer, unsigned long long count) = 0;
    /// Maps the file into memory where the platform can.
    virtual void mmap() = 0;
    /// Moves the position: mode 0 from the start, 1 from the current position, 2 from the end.
    virtual void seek(long long offset, SeekMode mode) = 0;
    /// The current position.
    [[nodiscard]] virtual unsigned long long pos() const = 0;
    /// Writes the block device's buffered data back.
    virtual void flush() = 0;
    /// flush(), then makes the written bytes durable on the storage (where the
    /// implementation can; here flush() alone).
    virtual void sync();

    /// The file system the file belongs to.
    [[nodiscard]] cFs& fs() const noexcept { return mFs; }
    /// Exchanges the block devices the two objects work for.
    void swapBD(cAbstractFileImpl& other) noexcept;

protected:
    /// The block device; asserts "mpBD != 0".
    [[nodiscard]] cAbstractIOBlockDevice& bd();
    [[nodiscard]] const cAbstractIOBlockDevice& bd() const;

private:
    cFs& mFs;
    cAbstractIOBlockDevice* mpBD;
};

} // namespace kio

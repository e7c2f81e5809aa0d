// kpi::cPosixFileImpl: the file implementation of POSIX, a C stream opened untranslated
// ("b") with 64-bit positions, working for the block device whose cache it feeds.
#pragma once

#include "kov_core/io/cabstractfileimpl.h"
#include "kov_core/ucs/cstring.h"

#include <cstdio>
#include <string>

namespace kpi {

/// One file, closed after construction. Owns its stream while open. Positions and offsets
/// are 64-bit (fseeko, ftello). Transfers are split into chunks of at most 16 MiB; a short
/// chunk ends the transfer. Failing system calls throw kstd::cOSErrorException with the
/// operation ("open", "close", "read", "write", "seek", "unlink", "rename") and errno.
class cPosixFileImpl : public kio::cAbstractFileImpl {
public:
    /// Largest piece moved by one fread or fwrite.
    static constexpr unsigned long long cChunk = 1ull << 24;

    /// Closed, both flags false, open settings empty with all modes 0.
    cPosixFileImpl(kio::cFs& fileSystem, kio::cAbstractIOBlockDevice& device);
    /// Closes the file; a failure (of the last flush too; the file is closed all the same)
    /// is written to the debug output.
    ~cPosixFileImpl() override;

    /// A second object on the same file for device, with the flags, name and open settings
    /// copied; an open file is opened again (without creating or emptying it) at the same
    /// position.
    [[nodiscard]] kstd::tAutoPtr<kio::cAbstractFileImpl>
    clone(kio::cAbstractIOBlockDevice& device) const override;
    [[nodiscard]] const kucs::cString& name() const override;
    /// unlink of the name.
    void remove() override;
    void setRemoveOnClose() override;
    void release() override;
    /// rename of the name to to; name() stays.
    void rename(const kucs::cString& to) override;
    /// Time of the last write of the named file (UTC, seconds); a missing file throws the
    /// file-information failure.
    [[nodiscard]] kstd::cDateTime lastModified() const override;
    /// Closes, stores the settings, then opens name with the stream mode of modeString().
    /// Create mode 1 opens exclusively: an existing file throws cRuntimeException "File
    /// <name> exists!". An empty name throws "Unable to open file of empty name!"; a system
    /// refusal throws "open". Reading opens without waiting for a writer or a device and
    /// takes only a regular file: a folder throws cIOExceptions::throwIsFolder, anything else
    /// throwNotRegularFile, before a byte is read. A failed open leaves the object closed
    /// with the new settings.
    void open(const kucs::cString& name, kio::OpenMode openMode, kio::CreateMode createMode,
              kio::WriteMode writeMode, bool flag) override;
    /// Informs the block device, calls beforeClose(), writes dirty cache bytes back and
    /// closes the stream, and removes the file when remove-on-close is set. The stream is
    /// closed even when the write-back fails; that failure, else a failing close ("close"),
    /// is thrown afterwards. Without an open stream only the block device is informed.
    void close() override;
    /// Ends the file after length bytes ("Unable to truncate file!" when refused).
    void truncate(unsigned int length) override;
    /// Bytes read; fewer only at the end of the file. A read error throws "read".
    unsigned long long read(void* buffer, unsigned long long count) override;
    /// Bytes written; fewer when the system took no more, which also throws "write".
    unsigned long long write(const void* buffer, unsigned long long count) override;
    /// Throws cRuntimeException "MMAP not supported yet on posix!".
    void mmap() override;
    void seek(long long offset, kio::SeekMode mode) override;
    [[nodiscard]] unsigned long long pos() const override;
    /// Writes the block device's dirty cache bytes, then the stream's buffer, to the system.
    void flush() override;
    /// flush, then fsync of the descriptor; failure "fsync".
    void sync() override;

    /// Called by close() before the stream is closed; nothing here.
    virtual void beforeClose();

    /// The stream mode for the modes: "rb" for reading; for writing "a" (write mode 0) or
    /// "w", then "+" for create modes other than 0 and 1, then "b", then "x" (exclusive)
    /// for create mode 1; "b" alone for any other open mode.
    [[nodiscard]] static std::string modeString(kio::OpenMode openMode, kio::CreateMode createMode,
                                                kio::WriteMode writeMode);

private:
    struct cOpenSettings {
        kucs::cString name;
        kio::OpenMode openMode = kio::OpenRead;
        kio::CreateMode createMode = kio::CreateNone;
        kio::WriteMode writeMode = kio::WriteAppend;
        bool flag = false;
    };

    /// Opens name with mode (after the checks of open()).
    void openStream(const kucs::cString& name, const std::string& mode, bool exclusive);
    /// Moves count bytes with fread or fwrite in chunks, retrying an interrupted chunk.
    unsigned long long transfer(void* buffer, unsigned long long count, bool reading);

    std::FILE* mpStream = nullptr;
    bool mbWritable = false;
    bool mbRemoveOnClose = false;
    kucs::cString mName;
    cOpenSettings mSettings;
};

} // namespace kpi

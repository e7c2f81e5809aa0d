// kio::cAtomicSave: the one way the system rewrites a whole file. Readers and crashes see
// the old content or the new one, never a mix: a new file beside the target is written,
// synced and renamed over it.
#pragma once

#include "kov_core/io/cfile.h"
#include "kov_core/ucs/cstring.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kstd {
class cAbstractException;
}

namespace kio {

/// One save of a whole file through the system's file system (kpi::system().fileSystem, so
/// an implementation bound to its proxy serves it). Owns the temporary file until commit().
///
/// The constructor follows a symbolic link at the target to its final target, as the system's
/// protected_symlinks rule allows: in a sticky, world-writable folder only a link of the
/// saving user or of the folder's owner (else an error). On top of that a link is followed
/// only to a file of the link's owner, a dangling one only when it is the saving user's
/// (else an error). It refuses a folder and a file the user may not write (as a plain write
/// would: EISDIR, EACCES; for the superuser, who passes every permission check, a file
/// without any write bit counts as read-only), and a target that is no regular file (a
/// device, a FIFO, a socket: cIOExceptions::throwNotRegularFile). It removes the
/// temporary files of earlier saves of the target whose writer has ended (killed, or stopped
/// by a file size limit), then creates "<target>.tmp-<pid>-<start time>-<random>"
/// exclusively, locked while the save lives: an existing name, a symbolic link included, is
/// never opened. The new file has the target's permission bits (a new target: the mode the
/// umask gives) before any byte is written.
///
/// While the save lives, SIGINT, SIGTERM and SIGHUP remove the temporary file before they end
/// the program as they would have (the handler is installed at the first save, for each of
/// them whose action is the default one; a program's own handler or an ignored signal stays).
/// The name is registered for the handler before the file is created, so that a signal taken
/// by another thread during the creation also removes it.
///
/// commit() gives the file the target's owner and group as far as the user may (the superuser
/// saving another user's file keeps them), syncs the data, closes and renames over the
/// target. Without a commit, and when
/// anything fails, the temporary file is removed and the target stays as it was (strong
/// guarantee). Saves to one target at the same time each leave a complete file; the last
/// rename wins.
///
/// Every failure throws cIOExceptions::throwUnableWriteFile naming the target as given,
/// with the failure of the file layer (a kstd::cOSErrorException for the checks) linked; an
/// OS error of creating or writing the temporary file is linked as one on the target, as
/// its name means nothing to the user.
class cAtomicSave {
public:
    explicit cAtomicSave(const kucs::cString& target);
    /// Removes the temporary file unless committed; never throws.
    ~cAtomicSave();
    cAtomicSave(const cAtomicSave&) = delete;
    cAtomicSave& operator=(const cAtomicSave&) = delete;

    /// Appends count bytes to the new content; a short write fails.
    void write(const void* data, std::uint64_t count);
    /// The temporary file, for writers that work on a kio::cFile. It lives as long as this
    /// save (closed by commit()); throws once committed.
    [[nodiscard]] cFile& file();
    /// Makes the written bytes the target's content. Once only.
    void commit();
    /// Gives the save up after cause, a failure of a writer on file() (which may name the
    /// temporary file): removes the temporary file and throws as every failure of the save
    /// does, with cause's OS error on the target. Not after commit().
    [[noreturn]] void abandon(const kstd::cAbstractException& cause);

    /// The path that is replaced (the final target of a symbolic link).
    [[nodiscard]] const kucs::cString& target() const noexcept { return mTarget; }
    /// The temporary file's path.
    [[nodiscard]] const kucs::cString& temporary() const noexcept { return mTemporary; }

private:
    [[noreturn]] void fail(const kstd::cAbstractException& cause) const;
    void checkTarget() const;
    void createTemporary();
    /// Takes the lock of the temporary file (os, its OS path; empty: none) that tells a live
    /// writer (see the class comment).
    void lockTemporary(const std::string& os);
    void unlockTemporary() noexcept;
    void removeTemporary() noexcept;
    /// The target's owner and group for the temporary file, as far as the user may.
    void keepOwner();

    kucs::cString mName;
    kucs::cString mTarget;
    kucs::cString mTemporary;
    std::optional<cFile> mFile;
    bool mCommitted = false;
    /// The descriptor that holds the lock of the temporary file, or -1.
    int mLockFd = -1;
    /// The slot that names the temporary file to the signal handler, or -1.
    int mPendingSlot = -1;
};

/// Opens the file at path for appending (with truncate, emptied first), creating it with the
/// mode the umask gives: the way logs, which are written on and not replaced, are opened. A
/// symbolic link is followed only as cAtomicSave follows one; a folder, a device, a FIFO or a
/// socket is refused before a byte is written, and nothing waits for a reader. Returns the
/// descriptor (close-on-exec, blocking), which the caller closes. Every failure throws
/// cIOExceptions::throwUnableWriteFile naming path, with the cause linked (a
/// kstd::cOSErrorException for a refusal of the system).
[[nodiscard]] int openLogFile(const kucs::cString& path, bool truncate);

/// Writes count bytes of data through fd, a descriptor of the log file at path (see
/// openLogFile), retrying interrupted and partial writes. A failure throws
/// cIOExceptions::throwUnableWriteFile naming path with the system's error (a
/// kstd::cOSErrorException) linked; fd stays open.
void writeLogFile(int fd, const kucs::cString& path, const void* data, std::size_t count);

} // namespace kio

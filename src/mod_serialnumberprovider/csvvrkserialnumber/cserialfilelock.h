// cSerialFileLock: the exclusive lock that makes the read, hand-out and rewrite of one
// serial-number file a single step between processes.
#pragma once

#include <string>

namespace kucs {
class cString;
}

/// Holds flock(LOCK_EX) on the lock file "<file>.lock" beside the serial-number file while
/// it lives. The serial-number file is replaced by rename on every rewrite, so a lock on
/// it would not outlast the rewrite; the lock file is created when missing and removed
/// when the lock is let go (one left by a killed process is taken as it is: its lock went
/// with the process). A lock is held only on the file the path names once it is taken.
/// Waits for the lock up to cWaitMs. A lock file that is a link or no regular file, one
/// that cannot be opened or a lock that stays taken fail with cSerialNoExceptions' "Can
/// not lock serial number file" and hold nothing.
class cSerialFileLock {
public:
    /// How long the lock is waited for, in milliseconds (a holder keeps it only for one
    /// read and rewrite of the file).
    static constexpr int cWaitMs = 30000;

    explicit cSerialFileLock(const kucs::cString& fileName);
    cSerialFileLock(const cSerialFileLock&) = delete;
    cSerialFileLock& operator=(const cSerialFileLock&) = delete;
    /// Releases the lock.
    ~cSerialFileLock();

private:
    int mFd = -1;
    std::string mPath;
};

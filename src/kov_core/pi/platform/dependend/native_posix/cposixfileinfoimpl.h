// kpi::cPosixFileInfoImpl: facts about one path on POSIX (stat/lstat), asked afresh on
// every query; also the lookup that the POSIX file system and open files share.
#pragma once

#include "kov_core/io/cabstractfileinfoimpl.h"
#include "kov_core/ucs/cstring.h"

#include <string>
#include <sys/stat.h>

namespace kio {
class cFs;
}

namespace kpi {

/// File information of one path. Copies copy the path. A path ending in a separator counts
/// as a directory when the entry before it exists (whatever it is). Queries other than
/// filePath and readLink throw "Unable to get file information of "<path>"!" (cause: the
/// "stat" OS error) when the path does not exist.
class cPosixFileInfoImpl : public kio::cAbstractFileInfoImpl {
public:
    /// Stores the path; nothing is asked yet.
    cPosixFileInfoImpl(const kio::cFs& fileSystem, const kucs::cString& path);
    ~cPosixFileInfoImpl() override;

    /// Access time for 0, time of the last write for every other value (UTC, seconds).
    [[nodiscard]] kstd::cDateTime timeStamp(kio::cFileInfoFlags::TimeStamp which,
                                            bool followLinks) const override;
    [[nodiscard]] const kucs::cString& filePath() const override;
    /// The target of a symbolic link as stored in it; the path itself for anything else
    /// (a missing path included).
    [[nodiscard]] kucs::cString readLink() const override;
    [[nodiscard]] unsigned long long size(bool followLinks) const override;
    /// Directory 1, symbolic link 5 (only without following links), other non-regular
    /// entries (devices, pipes, sockets) 2, regular files 0.
    [[nodiscard]] kio::cFileInfoFlags::FileType type(bool followLinks) const override;
    /// The read, write and execute bits of owner, group and others at bits 3-5, 6-8, 9-11.
    [[nodiscard]] kio::cPermissions readPermissions(bool followLinks) const override;

    /// Looks path up: a final separator (of a path longer than one character) is dropped
    /// and the entry then counts as a directory. Returns false with errno in error when the
    /// entry is missing or the path cannot name one.
    [[nodiscard]] static bool find(const kucs::cString& path, bool followLinks, struct stat& info,
                                   int& error);
    /// find(), throwing the file-information failure when the entry is missing.
    static void information(const kucs::cString& path, bool followLinks, struct stat& info);
    /// The selected time stamp of info (0: access, else last write), to the second.
    [[nodiscard]] static kstd::cDateTime timeStampOf(const struct stat& info,
                                                     kio::cFileInfoFlags::TimeStamp which);

private:
    kucs::cString mPath;
};

} // namespace kpi

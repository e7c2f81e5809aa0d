// kio::cAbstractFileInfoImpl: the implementation interface behind kio::cFileInfo (facts
// about one path), and kio::cFileInfoFlags, the selectors and types those facts use.
#pragma once

#include "kov_core/std/cdatetime.h"

namespace kucs {
class cString;
}

namespace kio {

class cPermissions;

/// Values shared by the file information and its implementations.
class cFileInfoFlags {
public:
    /// Which time stamp of an entry is meant. Every value other than 0 selects the time of
    /// the last write; the existence checks of the file layer ask for 1.
    enum TimeStamp : int {
        LastAccess = 0, ///< time of the last access
        LastWrite = 1,  ///< time of the last write
        LastChange = 2  ///< answered with the time of the last write, like 1
    };
    /// The kind of an entry. Other values are not produced.
    enum FileType : int { File = 0, Directory = 1, Device = 2, SymLink = 5 };
};

/// Facts about one path, read from the file system on each query (nothing is cached). The
/// bool arguments say whether symbolic links are followed. Queries on a path that does not
/// exist throw the implementation's failure.
class cAbstractFileInfoImpl {
public:
    cAbstractFileInfoImpl() = default;
    cAbstractFileInfoImpl(const cAbstractFileInfoImpl&) = default;
    cAbstractFileInfoImpl& operator=(const cAbstractFileInfoImpl&) = default;
    virtual ~cAbstractFileInfoImpl();

    /// The selected time stamp (UTC, to the second).
    [[nodiscard]] virtual kstd::cDateTime timeStamp(cFileInfoFlags::TimeStamp which,
                                                    bool followLinks) const = 0;
    /// The path the object was made for.
    [[nodiscard]] virtual const kucs::cString& filePath() const = 0;
    /// The target of a symbolic link; the path itself where it names no link.
    [[nodiscard]] virtual kucs::cString readLink() const = 0;
    /// Size in bytes.
    [[nodiscard]] virtual unsigned long long size(bool followLinks) const = 0;
    /// The kind of entry.
    [[nodiscard]] virtual cFileInfoFlags::FileType type(bool followLinks) const = 0;
    /// The permission bits.
    [[nodiscard]] virtual cPermissions readPermissions(bool followLinks) const = 0;
};

} // namespace kio

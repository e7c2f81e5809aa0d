// kio::cFileInfo: facts about one path (existence, type, size, time stamps, permissions, link
// target) and its split into directory, base name and extension, plus static editing of
// those parts inside a path text.
#pragma once

#include "kov_core/io/cabstractfileinfoimpl.h"
#include "kov_core/io/cpermissions.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"

namespace kstd {
class cAsciiString;
}

namespace kio {

class cFs;
class cPath;

/// Information about one path, answered by an implementation that the file system makes.
/// Holds the file system (not owned; it must outlive the information) and shares the
/// implementation with its copies. The queries read the file system afresh each time; on a
/// path that does not exist exists() is false and the other queries throw the
/// implementation's failure. The name start of a path is cPath::pathComponentLength.
class cFileInfo {
public:
    /// Information about path on fileSystem.
    cFileInfo(const kucs::cString& path, const cFs& fileSystem);
    /// The same on the system's file system.
    explicit cFileInfo(const kucs::cString& path);
    /// path decoded with the encoder of the system's file system, then as above.
    explicit cFileInfo(const kstd::cAsciiString& path);
    cFileInfo(const cFileInfo& other);
    /// Copy and swap.
    cFileInfo& operator=(const cFileInfo& other);
    ~cFileInfo();
    void swap(cFileInfo& other) noexcept;

    /// The path the information was made for.
    [[nodiscard]] const kucs::cString& fullPath() const;
    /// The directory part of fullPath() closed with "/", or "./" when there is none.
    [[nodiscard]] kucs::cString pathComponent() const;
    /// The same as pathComponent().
    [[nodiscard]] kucs::cString path() const { return pathComponent(); }
    /// cPath(pathComponent(), true).
    [[nodiscard]] cPath toPath() const;
    /// The file name up to its first "." ("a" of "a.tar.gz").
    [[nodiscard]] kucs::cString fileBaseName() const;
    /// The file name from its first "." on, the dot included (".tar.gz"); empty without one.
    [[nodiscard]] kucs::cString fileExtension() const;
    /// fileBaseName() + fileExtension().
    [[nodiscard]] kucs::cString fileName() const;
    /// The directory made absolute against the current directory, then the file name.
    [[nodiscard]] kucs::cString fullAbsolutePath() const;
    /// The directory made relative to base (see cPath::makeRelative), then the file name.
    [[nodiscard]] kucs::cString fullRelativePath(const cPath& base) const;
    /// The target of a symbolic link.
    [[nodiscard]] kucs::cString readLink() const;

    /// Whether the path exists; *stamp (when not null) receives the time stamp of kind.
    [[nodiscard]] bool exists(bool followLinks, kstd::cDateTime* stamp,
                              cFileInfoFlags::TimeStamp kind) const;
    /// type(followLinks) is File.
    [[nodiscard]] bool isFile(bool followLinks) const;
    /// type(followLinks) is Directory.
    [[nodiscard]] bool isDir(bool followLinks) const;
    /// type(false) is SymLink.
    [[nodiscard]] bool isSymLink() const;
    /// Exists without following links but not following them.
    [[nodiscard]] bool isDeadSymLink() const;
    /// Bit 13 of permissions(true).
    [[nodiscard]] bool isHidden() const;
    [[nodiscard]] cPermissions permissions(bool followLinks) const;
    [[nodiscard]] kstd::cDateTime timeStamp(cFileInfoFlags::TimeStamp kind, bool followLinks) const;
    [[nodiscard]] unsigned long long size(bool followLinks) const;
    [[nodiscard]] cFileInfoFlags::FileType type(bool followLinks) const;

    /// Unless asDirectory, cuts path at its name start; then appends "/" when path is not
    /// empty and ends with neither "/" nor a backslash; then appends name.
    static void setFileName(kucs::cString& path, const kucs::cString& name, bool asDirectory);
    /// path becomes directory (closed with "/" like setFileName) followed by the old file
    /// name.
    static void setFilePath(kucs::cString& path, const kucs::cString& directory);
    /// Inserts prefix at the name start unless the file name starts with it already.
    static void setFileNamePrefix(kucs::cString& path, const kucs::cString& prefix);
    /// Inserts suffix before the first "." of the file name (or at the end) unless it stands
    /// there already.
    static void setFileNameSuffix(kucs::cString& path, const kucs::cString& suffix);
    /// Cuts the file name at its first "." (if any), then appends extension (with its dot).
    static void setFileNameExtension(kucs::cString& path, const kucs::cString& extension);

private:
    const cFs* mpFs;
    kstd::tSharedObject<cAbstractFileInfoImpl> mImpl;
};

} // namespace kio

// kio::cDirInfo: one entry of a directory listing, the path of the entry on a file system.
#pragma once

#include "kov_core/ucs/cstring.h"

namespace kio {

class cFs;

/// One directory entry: its path on a file system (not owned; it must outlive the entry)
/// and whether the path is one of a stacked file system. Value type.
class cDirInfo {
public:
    /// Tag of the constructor that marks a stacked file system's path.
    enum StackedFsPath : int { StackedPath = 0 };

    /// The system's file system; the path is the current working directory.
    cDirInfo();
    /// fileSystem; empty path; not stacked.
    explicit cDirInfo(const cFs& fileSystem);
    /// The system's file system; path; stacked.
    cDirInfo(const kucs::cString& path, StackedFsPath);
    cDirInfo(const cDirInfo& other);
    /// Copy and swap.
    cDirInfo& operator=(const cDirInfo& other);
    ~cDirInfo();
    void swap(cDirInfo& other) noexcept;

    /// Empty path; not stacked.
    void clear();
    /// Appends text to the path unchanged (no separator is added).
    void appendPath(const kucs::cString& text);
    /// Appends each byte of text (up to its 0 byte) as one code point 0..255; null appends
    /// nothing.
    void appendPath(const char* text);

    /// The entry path.
    [[nodiscard]] operator kucs::cString() const { return mPath; }
    /// Equal paths on the same file-system object.
    [[nodiscard]] bool operator==(const cDirInfo& other) const;
    [[nodiscard]] bool operator!=(const cDirInfo& other) const { return !(*this == other); }
    /// Whether the path is one of a stacked file system.
    [[nodiscard]] bool isStackedPath() const noexcept { return mStacked; }

private:
    const cFs* mpFs;
    kucs::cString mPath;
    bool mStacked = false;
};

} // namespace kio

// kpi::cPosixDirCache: the entries of one directory, read from the system only as far as
// a listing asks for them and shared by all copies of that listing.
#pragma once

#include "kov_core/io/cdirinfo.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/cstring.h"

#include <dirent.h>

namespace kio {
class cFs;
}

namespace kpi {

/// The part that the copies of one listing share: the entries read so far (heap copies, so
/// an entry's address stays valid while more are read), whether each is "." or "..", and
/// the open directory stream. Never copied; closes the stream when destroyed.
class cPosixDirCacheShared {
public:
    /// What an entry's name is.
    enum DotKind : char { Plain = 0, Dot = 1, DotDot = 2 };

    explicit cPosixDirCacheShared(DIR* stream) noexcept : mpStream(stream) {}
    cPosixDirCacheShared(const cPosixDirCacheShared&) = delete;
    cPosixDirCacheShared& operator=(const cPosixDirCacheShared&) = delete;
    ~cPosixDirCacheShared();

    kstd::tVector<kio::cDirInfo> entries;
    kstd::tArray<char> dotKinds;
    DIR* mpStream;
};

/// A reading position onto a shared cache. A copy shares the shared part.
class cPosixDirCache {
public:
    /// Opens the directory path ("." for an empty path); entries are named by path, closed
    /// with "/" when it ends in no separator, followed by the entry's name. A directory that
    /// cannot be opened throws kstd::cOSErrorException "opendir".
    cPosixDirCache(const kio::cFs& fileSystem, const kucs::cString& path);
    cPosixDirCache(const cPosixDirCache& other);
    cPosixDirCache& operator=(const cPosixDirCache& other);
    ~cPosixDirCache();

    /// Whether entry index can be had, reading one more entry from the system when index is
    /// the first one not read yet. isDot and isDotDot tell whether that entry is "." or
    /// "..", also for an entry read before (by any copy).
    [[nodiscard]] bool assureIndex(unsigned int index, bool& isDot, bool& isDotDot);
    /// Entry index; an index not read yet throws cBugException "cPosixDirCache - invalid
    /// index!".
    [[nodiscard]] const kio::cDirInfo& info(unsigned int index) const;

private:
    const kio::cFs* mpFs;
    kstd::tSharedObject<cPosixDirCacheShared> mShared;
    kucs::cString mPath;
    kucs::cString mName;
};

} // namespace kpi

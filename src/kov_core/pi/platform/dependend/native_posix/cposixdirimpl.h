// kpi::cPosixDirImpl: a directory listing on POSIX, moving through the entries of a shared
// directory cache and leaving out "." and ".." as its flags ask.
#pragma once

#include "kov_core/io/cabstractdirimpl.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixdircache.h"
#include "kov_core/ucs/cstring.h"

namespace kio {
class cFs;
class cDirInfo;
} // namespace kio

namespace kpi {

/// One listing. Stands on its first entry after construction (or at the end); clones
/// continue from the same position and share the entries read. The order of the entries
/// is the system's.
class cPosixDirImpl : public kio::cAbstractDirImpl {
public:
    /// Opens the listing (kstd::cOSErrorException "opendir" when path is no readable
    /// directory); flags bit 0 leaves ".", bit 1 ".." out.
    cPosixDirImpl(const kio::cFs& fileSystem, const kucs::cString& path, int flags);
    cPosixDirImpl(const cPosixDirImpl& other);
    cPosixDirImpl& operator=(const cPosixDirImpl&) = delete;
    ~cPosixDirImpl() override;

    void setNext() override;
    /// The current entry (at the end: the last one); asserts "mpDirInfo != 0" when the
    /// listing never had an entry.
    [[nodiscard]] const kio::cDirInfo& element() const override;
    [[nodiscard]] bool isEnd() const override;
    [[nodiscard]] kio::cAbstractDirImpl* clone() const override;

private:
    const kio::cFs* mpFs;
    kucs::cString mPath;
    unsigned int miIndex = 0;
    cPosixDirCache mCache;
    const kio::cDirInfo* mpDirInfo = nullptr;
    bool mbAtEnd = false;
    bool mbSkipDot;
    bool mbSkipDotDot;
};

} // namespace kpi

// The POSIX directory listing: advances through the shared cache, skipping the dot entries
// as asked.
#include "kov_core/pi/platform/dependend/native_posix/cposixdirimpl.h"

#include "kov_core/std/cstdexceptions.h"

namespace kpi {

namespace {
// The assertion names this source and the line the accessor is known by.
constexpr const char* cSource = "kov_core/pi/platform/dependend/native_posix/cposixdirimpl";
constexpr unsigned int cElementLine = 181;
} // namespace

cPosixDirImpl::cPosixDirImpl(const kio::cFs& fileSystem, const kucs::cString& path, int flags)
    : kio::cAbstractDirImpl(fileSystem, path), mpFs(&fileSystem), mPath(path),
      mCache(fileSystem, path), mbSkipDot((flags & 1) != 0), mbSkipDotDot((flags & 2) != 0) {
    setNext();
}

cPosixDirImpl::cPosixDirImpl(const cPosixDirImpl& other)
    : kio::cAbstractDirImpl(other), mpFs(other.mpFs), mPath(other.mPath), miIndex(other.miIndex),
      mCache(other.mCache), mpDirInfo(other.mpDirInfo), mbAtEnd(other.mbAtEnd),
      mbSkipDot(other.mbSkipDot), mbSkipDotDot(other.mbSkipDotDot) {}

cPosixDirImpl::~cPosixDirImpl() = default;

void cPosixDirImpl::setNext() {
    if (mbAtEnd)
        return;
    for (;;) {
        bool isDot = false;
        bool isDotDot = false;
        if (!mCache.assureIndex(miIndex, isDot, isDotDot)) {
            mbAtEnd = true;
            return;
        }
        const kio::cDirInfo& info = mCache.info(miIndex);
        ++miIndex;
        if ((mbSkipDot && isDot) || (mbSkipDotDot && isDotDot))
            continue;
        mpDirInfo = &info;
        return;
    }
}

const kio::cDirInfo& cPosixDirImpl::element() const {
    if (mpDirInfo == nullptr) [[unlikely]]
        kstd::cSTDExceptions::throwAssertionFailed("mpDirInfo != 0", cSource, cElementLine);
    return *mpDirInfo;
}

bool cPosixDirImpl::isEnd() const { return mbAtEnd; }

kio::cAbstractDirImpl* cPosixDirImpl::clone() const { return new cPosixDirImpl(*this); }

} // namespace kpi

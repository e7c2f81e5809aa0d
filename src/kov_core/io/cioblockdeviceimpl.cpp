// The block cache of a block device: loads a block on a miss (writing dirty bytes back
// first), and keeps the measured device size until the device reports a change.
#include "kov_core/io/cioblockdeviceimpl.h"

#include "kov_core/io/cabstractioblockdevice.h"
#include "kov_core/io/cioexceptions.h"
#include "kov_core/std/arraychecks.h"
#include "kov_core/std/cstdexceptions.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kio {

namespace {
constexpr const char* cSource = "kov_core/io/cioblockdeviceimpl";
constexpr unsigned int cDefaultBlock = 65536;
} // namespace

class cIOBlockDeviceImpl::cTransfer {
public:
    explicit cTransfer(cIOBlockDeviceImpl& cache) : mCache(cache), mbOld(cache.mbInTransfer) {
        cache.mbInTransfer = true;
    }
    cTransfer(const cTransfer&) = delete;
    cTransfer& operator=(const cTransfer&) = delete;
    ~cTransfer() { mCache.mbInTransfer = mbOld; }

private:
    cIOBlockDeviceImpl& mCache;
    bool mbOld;
};

cIOBlockDeviceImpl::cIOBlockDeviceImpl() : mCache(cDefaultBlock) {
    mCache.setGrowStep(14);
    mCache.setFitOnErase(false); // the pool keeps its size while block lengths vary
}

cIOBlockDeviceImpl::cIOBlockDeviceImpl(const cIOBlockDeviceImpl& other)
    : mCache(other.mCache), miCacheStart(other.miCacheStart), mbCacheInvalid(other.mbCacheInvalid),
      mbDirty(other.mbDirty), miPreferredBlockSize(other.miPreferredBlockSize) {}

cIOBlockDeviceImpl::~cIOBlockDeviceImpl() = default;

void cIOBlockDeviceImpl::swap(cIOBlockDeviceImpl& other) noexcept {
    mCache.swap(other.mCache);
    std::swap(miCacheStart, other.miCacheStart);
    std::swap(mbCacheInvalid, other.mbCacheInvalid);
    std::swap(mbDirty, other.mbDirty);
    std::swap(miPreferredBlockSize, other.miPreferredBlockSize);
    std::swap(miCachedSize, other.miCachedSize);
}

cAbstractIOBlockDevice& cIOBlockDeviceImpl::bd() const {
    KSTD_ASSERT(mpDevice != 0, cSource);
    return *mpDevice;
}

std::uint64_t cIOBlockDeviceImpl::size(bool force) {
    KSTD_ASSERT(mpDevice != 0, cSource);
    if (miCachedSize == 0 || force) {
        const std::uint64_t p = mpDevice->pos();
        mpDevice->seek(0, SeekEnd);
        const std::uint64_t s = mpDevice->pos();
        mpDevice->seek(static_cast<long long>(p), SeekStart);
        miCachedSize = s; // after the seeks, which forget the size
    }
    return miCachedSize;
}

void cIOBlockDeviceImpl::flush() {
    if (!mbDirty)
        return;
    KSTD_ASSERT(mpDevice != 0, cSource);
    const cTransfer transfer(*this);
    const unsigned int n = mCache.length();
    mpDevice->seek(miCacheStart, SeekStart);
    if (mpDevice->write(mCache.data(true), n) != n)
        cIOExceptions::throwUnableToWrite(n);
    mbDirty = false;
}

unsigned int cIOBlockDeviceImpl::cacheLocation(unsigned int pos, unsigned int count) {
    if (!mbCacheInvalid && miCacheStart <= pos &&
        std::uint64_t(pos) + count <= std::uint64_t(miCacheStart) + mCache.length())
        return pos - miCacheStart;
    flush();
    const std::uint64_t deviceSize = size(false);
    const unsigned int limit =
        static_cast<unsigned int>(std::min<std::uint64_t>(deviceSize, UINT32_MAX));
    kstd::checkRange(limit, pos, count, "cIOBlockDeviceImpl", "cacheLocation");
    // A load near the end shrinks the cache; the next load elsewhere takes a whole block
    // again, so walking the device byte by byte stays one read per block.
    const unsigned int block = std::max({mCache.length(), count, cDefaultBlock});
    const unsigned int len =
        static_cast<unsigned int>(std::min<std::uint64_t>(block, deviceSize - pos));
    if (len == 0)
        return 0;
    KSTD_ASSERT(mpDevice != 0, cSource);
    const cTransfer transfer(*this);
    mbCacheInvalid = true; // until the bytes are really there
    mCache.setSize(len);
    mpDevice->seek(pos, SeekStart);
    const std::uint64_t got = mpDevice->read(mCache.data(), len);
    miCacheStart = pos;
    if (got == len) {
        // The seek made the device forget its size; a load that read what was measured
        // confirms it, so the next load need not measure again.
        miCachedSize = deviceSize;
    } else {
        // The device holds fewer bytes than measured: keep only what was read, measure
        // again next time, and never hand out bytes that did not come from the device.
        mCache.truncate(static_cast<unsigned int>(got));
        touchSize();
        if (got < count)
            cIOExceptions::throwUnableToRead(len);
    }
    mbCacheInvalid = false;
    return 0;
}

char& cIOBlockDeviceImpl::toModifyAt(unsigned int pos) {
    const unsigned int index = cacheLocation(pos, 1);
    mbDirty = true;
    return mCache[index];
}

void cIOBlockDeviceImpl::beforeDirectAccess() {
    if (mbInTransfer || !mbDirty)
        return;
    // The direct transfer happens where the caller put the device, not where the
    // write-back leaves it.
    KSTD_ASSERT(mpDevice != 0, cSource);
    const std::uint64_t p = mpDevice->pos();
    flush();
    mpDevice->seek(static_cast<long long>(p), SeekStart);
}

void cIOBlockDeviceImpl::afterDirectChange() noexcept {
    if (!mbInTransfer)
        mbCacheInvalid = true;
}

void cIOBlockDeviceImpl::discard() noexcept {
    mbCacheInvalid = true;
    mbDirty = false;
    miCachedSize = 0;
}

} // namespace kio

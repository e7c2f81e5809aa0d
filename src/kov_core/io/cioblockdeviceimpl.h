// kio::cIOBlockDeviceImpl: the block cache of a block device. Element access through the
// device's array proxy reads the device once per block (64 KiB by default) instead of once
// per byte.
#pragma once

#include "kov_core/std/tarray.h"

#include <cstdint>

namespace kio {

class cAbstractIOBlockDevice;

/// One cached block of a device and the device size last measured. Borrows the device
/// (setBD); owned by it. Invariant while the cache is valid: cache bytes [0, length) mirror
/// device bytes [cacheStart, cacheStart + length), except bytes written through the cache
/// (dirty) and not yet flushed.
///
/// The cache length is the length of the last load: it starts at 65536, shrinks to what is
/// left when a load meets the end of the device and grows to the largest single request; a
/// load never asks for less than 65536 bytes (or the rest of the device).
/// Loads and flushes check their byte counts: a short read is never served as device
/// content, a short write throws and leaves the bytes dirty.
class cIOBlockDeviceImpl {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// 65536 bytes, invalid, clean, preferred block size 65536, size not measured, no device.
    cIOBlockDeviceImpl();
    /// Copies the bytes, the cache start, both flags and the preferred block size; the
    /// size is not measured and no device is linked.
    cIOBlockDeviceImpl(const cIOBlockDeviceImpl& other);
    cIOBlockDeviceImpl& operator=(const cIOBlockDeviceImpl&) = delete;
    ~cIOBlockDeviceImpl();

    /// Exchanges everything but the device links.
    void swap(cIOBlockDeviceImpl& other) noexcept;

    /// Links the cache to the device whose bytes it holds.
    void setBD(cAbstractIOBlockDevice& device) noexcept { mpDevice = &device; }
    /// The device; asserts "mpDevice != 0".
    [[nodiscard]] cAbstractIOBlockDevice& bd() const;

    /// The device size, measured (seek to the end and back; the position is kept) when
    /// force is set or no size is remembered.
    [[nodiscard]] std::uint64_t size(bool force);
    /// Forgets the measured size.
    void touchSize() noexcept { miCachedSize = 0; }
    /// Writes dirty bytes back (one write of the whole block at cacheStart); nothing when
    /// clean. A short write throws cIOExceptions::throwUnableToWrite; the bytes stay dirty.
    void flush();
    /// Index in the cache of device byte pos, loading the block [pos, pos + count) or more
    /// when it is not cached. The range must lie inside the device (else the array core's
    /// range error, "cIOBlockDeviceImpl", "cacheLocation"); a load that reads fewer bytes
    /// than the range needs throws cIOExceptions::throwUnableToRead.
    [[nodiscard]] unsigned int cacheLocation(unsigned int pos, unsigned int count);
    /// Cached byte at index (from cacheLocation).
    [[nodiscard]] char* data(unsigned int index) noexcept { return mCache.data(true) + index; }
    /// The writable cache byte of device position pos; marks the cache dirty.
    [[nodiscard]] char& toModifyAt(unsigned int pos);

    [[nodiscard]] unsigned int preferredBlockSize() const noexcept { return miPreferredBlockSize; }
    void setPreferredBlockSize(unsigned int size) noexcept { miPreferredBlockSize = size; }

    /// Called before the device's own bytes are read or written directly (not through the
    /// cache): dirty bytes are written back first, so direct reads see them and a later
    /// flush cannot overwrite what was written directly; the device position is kept.
    /// Nothing during the cache's own transfers.
    void beforeDirectAccess();
    /// Called after the device's bytes were changed directly (write, truncate): the cached
    /// block no longer counts as valid. Nothing during the cache's own transfers.
    void afterDirectChange() noexcept;
    /// Drops the cached block, dirty bytes included, and the measured size: the device now
    /// stands for another file, or for none.
    void discard() noexcept;

private:
    /// Marks the cache's own device transfers, so that the direct-access hooks of the
    /// device leave them alone.
    class cTransfer;

    tByteArray mCache;
    cAbstractIOBlockDevice* mpDevice = nullptr;
    unsigned int miCacheStart = 0;
    bool mbCacheInvalid = true;
    bool mbDirty = false;
    unsigned int miPreferredBlockSize = 65536;
    std::uint64_t miCachedSize = 0;
    bool mbInTransfer = false;
};

} // namespace kio

// kio::cAbstractIOBlockDevice: a random-access device (position, seek, size, truncation)
// that is also a byte array: array algorithms reach its bytes through the array-proxy
// interface, element access going through the device's block cache.
#pragma once

#include "kov_core/io/cabstractiodevice.h"
#include "kov_core/io/openmodes.h"
#include "kov_core/std/tabstractarrayproxy.h"
#include "kov_core/std/tautoptr.h"

#include <cstdint>

namespace kucs {
class cString;
}

namespace kio {

class cIOBlockDeviceImpl;

/// A block device. Owns its block cache (never null), linked back to the device. Proxy
/// positions and counts are unsigned 32-bit byte positions of the device; proxyLength()
/// saturates at 2^32 - 1 for larger devices. Element access (proxyAt, proxyProvideData)
/// goes through the cache; bulk copies and patches go straight to the device, after dirty
/// cache bytes were written back, and invalidate the cache where they change bytes. The
/// proxy operations move the device position. Not locked: one thread at a time.
class cAbstractIOBlockDevice : public cAbstractIODevice, public kstd::tAbstractArrayProxy<char> {
public:
    using kstd::tAbstractArrayProxy<char>::proxyAt;

    /// A new, invalid cache linked to this device.
    cAbstractIOBlockDevice();
    /// Writes other's dirty cache bytes back, then takes a copy of its cache linked to this
    /// device.
    cAbstractIOBlockDevice(const cAbstractIOBlockDevice& other);
    /// Replaces the own cache by such a copy of other's (dirty bytes of both are written
    /// back first).
    cAbstractIOBlockDevice& operator=(const cAbstractIOBlockDevice& other);
    ~cAbstractIOBlockDevice() override;
    /// Exchanges the caches' contents; each cache stays linked to its device.
    void swap(cAbstractIOBlockDevice& other) noexcept;

    /// The device's name.
    [[nodiscard]] virtual const kucs::cString& name() const = 0;
    /// Moves the position: mode 0 from the start, 1 from the current position, 2 from the end.
    virtual void seek(std::int64_t offset, SeekMode mode) = 0;
    /// The current position.
    [[nodiscard]] virtual std::uint64_t pos() const = 0;
    /// Ends the device after size bytes.
    virtual void truncate(unsigned int size) = 0;
    /// Maps the device into memory where the platform can.
    virtual void mmap() = 0;
    /// Whether the position is at or beyond size(false).
    [[nodiscard]] virtual bool eof() const;
    /// Throws cBugException "Not implemented: cAbstractIOBlockDevice::setSize()".
    virtual void setSize(std::uint64_t size);

    /// The device size, measured again when force is set or the size was forgotten
    /// (touchSize); measuring seeks to the end and back and keeps the position.
    [[nodiscard]] std::uint64_t size(bool force) const;
    /// size(false) minus pos(); 0 when the position is beyond the end.
    [[nodiscard]] std::uint64_t bytesLeft() const;
    /// Forgets the measured size; implementations call it whenever the size may change.
    void touchSize() noexcept;
    /// Writes dirty cache bytes back.
    void flush();
    /// The block size reported to array algorithms (0: the whole device counts as present).
    void setPreferredBlockSize(unsigned int size) noexcept;

    // Array proxy operations.
    /// Byte i through the cache; valid until the next operation on the device.
    [[nodiscard]] const char& proxyAt(unsigned int i) const override;
    [[nodiscard]] unsigned int proxyLength() const override;
    /// Reads [pos, pos + n) straight from the device with up to 5 reads; bytes still
    /// missing throw cIOExceptions::throwUnableToRead(n).
    void proxyCopyPartTo(char* dst, unsigned int pos, unsigned int n) const override;
    /// The n bytes from pos, loaded into the cache; valid until the next operation.
    [[nodiscard]] const char* proxyProvideData(unsigned int pos, unsigned int n) const override;
    [[nodiscard]] unsigned int proxyPreferredBlockSize() const override;
    [[nodiscard]] const kstd::tAbstractConstArrayProxy<char>*
    constProxyPhysical(unsigned int& offset) const override;
    /// Writable byte i in the cache; the cache becomes dirty.
    [[nodiscard]] char& proxyAt(unsigned int i) override;
    /// Overwrites [pos, pos + n) straight on the device with up to 5 writes; bytes still
    /// unwritten throw cIOExceptions::throwUnableToWrite(n).
    void proxyPatchData(unsigned int pos, unsigned int n, const char* src) override;
    /// setSize (which throws).
    void proxySetSize(unsigned int n) override;
    /// Appends n bytes from src when pos is the end; anywhere else throws cBugException
    /// "Insertion anywhere in the middle of file is not supported yet - sorry!". A short
    /// write throws cIOExceptions::throwUnableToWrite(n).
    void proxyInsert(unsigned int pos, const char* src, unsigned int n) override;
    /// Appends n zero bytes when pos is the end; anywhere else throws the insertion error
    /// of proxyInsert (following bytes are never overwritten).
    void proxyInsertDefaultObjects(unsigned int pos, unsigned int n) override;
    /// Truncates at pos when [pos, pos + n) reaches exactly the end of the device; anywhere
    /// else throws cBugException "Data remove anywhere in the middle of file is not
    /// supported yet - sorry!". Writes a trace line to the debug output first.
    void proxyErase(unsigned int pos, unsigned int n) override;
    [[nodiscard]] kstd::tAbstractArrayProxy<char>* proxyPhysical(unsigned int& offset) override;

protected:
    /// The block cache, for the direct-access hooks of derived devices.
    [[nodiscard]] cIOBlockDeviceImpl& cache() const noexcept { return *mpImpl; }

private:
    /// Seeks to pos and writes n bytes from src with up to 5 writes; returns the bytes
    /// that could not be written.
    std::uint64_t writeAt(unsigned int pos, const char* src, std::uint64_t n);

    kstd::tAutoPtr<cIOBlockDeviceImpl> mpImpl;
};

} // namespace kio

// The block device's size bookkeeping and its array-proxy operations: element access
// through the block cache, bulk transfers straight to the device, appends and truncation at
// the end only.
#include "kov_core/io/cabstractioblockdevice.h"

#include "kov_core/io/cioblockdeviceimpl.h"
#include "kov_core/io/cioexceptions.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/arraychecks.h"

#include <algorithm>
#include <cstdint>

namespace kio {

namespace {

constexpr unsigned int cAttempts = 5;
constexpr unsigned int cZeroBlock = 65536;

unsigned int saturated32(std::uint64_t n) {
    return static_cast<unsigned int>(std::min<std::uint64_t>(n, UINT32_MAX));
}

} // namespace

cAbstractIOBlockDevice::cAbstractIOBlockDevice() : mpImpl(new cIOBlockDeviceImpl()) {
    mpImpl->setBD(*this);
}

cAbstractIOBlockDevice::cAbstractIOBlockDevice(const cAbstractIOBlockDevice& other)
    : cAbstractIODevice(other), kstd::tAbstractArrayProxy<char>(other) {
    // A copied dirty block would later be written twice, possibly over newer bytes.
    other.mpImpl->flush();
    mpImpl.reset(new cIOBlockDeviceImpl(*other.mpImpl));
    mpImpl->setBD(*this);
}

cAbstractIOBlockDevice& cAbstractIOBlockDevice::operator=(const cAbstractIOBlockDevice& other) {
    if (this != &other) {
        other.mpImpl->flush();
        kstd::tAutoPtr<cIOBlockDeviceImpl> copy(new cIOBlockDeviceImpl(*other.mpImpl));
        copy->setBD(*this);
        mpImpl->flush();
        mpImpl = copy;
    }
    return *this;
}

cAbstractIOBlockDevice::~cAbstractIOBlockDevice() = default;

void cAbstractIOBlockDevice::swap(cAbstractIOBlockDevice& other) noexcept {
    mpImpl->swap(*other.mpImpl);
}

bool cAbstractIOBlockDevice::eof() const { return pos() >= size(false); }

void cAbstractIOBlockDevice::setSize(std::uint64_t) { cIOExceptions::throwSetSizeNotImplemented(); }

std::uint64_t cAbstractIOBlockDevice::size(bool force) const { return mpImpl->size(force); }

std::uint64_t cAbstractIOBlockDevice::bytesLeft() const {
    const std::uint64_t s = size(false);
    const std::uint64_t p = pos();
    return p < s ? s - p : 0;
}

void cAbstractIOBlockDevice::touchSize() noexcept { mpImpl->touchSize(); }

void cAbstractIOBlockDevice::flush() { mpImpl->flush(); }

void cAbstractIOBlockDevice::setPreferredBlockSize(unsigned int size) noexcept {
    mpImpl->setPreferredBlockSize(size);
}

const char& cAbstractIOBlockDevice::proxyAt(unsigned int i) const {
    return *mpImpl->data(mpImpl->cacheLocation(i, 1));
}

unsigned int cAbstractIOBlockDevice::proxyLength() const { return saturated32(size(false)); }

void cAbstractIOBlockDevice::proxyCopyPartTo(char* dst, unsigned int pos, unsigned int n) const {
    kstd::checkRange(proxyLength(), pos, n, "cAbstractIOBlockDevice", "proxyCopyPartTo");
    if (n == 0)
        return;
    mpImpl->beforeDirectAccess();
    // Reading moves the position: the device itself is not changed, only where it stands.
    auto& self = const_cast<cAbstractIOBlockDevice&>(*this);
    self.seek(pos, SeekStart);
    std::uint64_t done = 0;
    for (unsigned int attempt = 0; attempt < cAttempts && done < n; ++attempt)
        done += self.read(dst + done, n - done);
    if (done < n)
        cIOExceptions::throwUnableToRead(n);
}

const char* cAbstractIOBlockDevice::proxyProvideData(unsigned int pos, unsigned int n) const {
    return mpImpl->data(mpImpl->cacheLocation(pos, n));
}

unsigned int cAbstractIOBlockDevice::proxyPreferredBlockSize() const {
    return mpImpl->preferredBlockSize();
}

const kstd::tAbstractConstArrayProxy<char>*
cAbstractIOBlockDevice::constProxyPhysical(unsigned int& offset) const {
    offset = 0;
    return this;
}

char& cAbstractIOBlockDevice::proxyAt(unsigned int i) { return mpImpl->toModifyAt(i); }

std::uint64_t cAbstractIOBlockDevice::writeAt(unsigned int pos, const char* src, std::uint64_t n) {
    mpImpl->beforeDirectAccess();
    seek(pos, SeekStart);
    std::uint64_t done = 0;
    for (unsigned int attempt = 0; attempt < cAttempts && done < n; ++attempt)
        done += write(src + done, n - done);
    mpImpl->afterDirectChange();
    return n - done;
}

void cAbstractIOBlockDevice::proxyPatchData(unsigned int pos, unsigned int n, const char* src) {
    kstd::checkRange(proxyLength(), pos, n, "cAbstractIOBlockDevice", "proxyPatchData");
    if (n != 0 && writeAt(pos, src, n) != 0)
        cIOExceptions::throwUnableToWrite(n);
}

void cAbstractIOBlockDevice::proxySetSize(unsigned int n) { setSize(n); }

void cAbstractIOBlockDevice::proxyInsert(unsigned int pos, const char* src, unsigned int n) {
    if (pos != size(false))
        cIOExceptions::throwInsertionNotSupported();
    mpImpl->beforeDirectAccess();
    seek(0, SeekEnd);
    const std::uint64_t written = write(src, n);
    mpImpl->afterDirectChange();
    if (written != n)
        cIOExceptions::throwUnableToWrite(n);
}

void cAbstractIOBlockDevice::proxyInsertDefaultObjects(unsigned int pos, unsigned int n) {
    // Writing zeros at pos would overwrite the bytes that follow instead of shifting them.
    if (pos != size(false))
        cIOExceptions::throwInsertionNotSupported();
    kstd::tArray<char> zeros(std::min(n, cZeroBlock));
    zeros.fill('\0');
    mpImpl->beforeDirectAccess();
    seek(pos, SeekStart);
    for (unsigned int left = n; left != 0;) {
        const unsigned int chunk = std::min(left, cZeroBlock);
        const std::uint64_t written = write(zeros.data(), chunk);
        mpImpl->afterDirectChange();
        if (written != chunk)
            cIOExceptions::throwUnableToWrite(n);
        left -= chunk;
    }
}

void cAbstractIOBlockDevice::proxyErase(unsigned int pos, unsigned int n) {
    const std::uint64_t deviceSize = size(false);
    const std::uint64_t end = std::uint64_t(pos) + n; // no 32-bit wrap past the end
    {
        kpi::cAbstractOut& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(&out.mutex());
        out.debugMessage("kov_core/io/cabstractioblockdevice", __LINE__)
            << "AIOB-Erase at " << pos << " / " << n << " => truncate at " << end
            << " / size: " << deviceSize << kpi::cAbstractOut::endl
            << kpi::cAbstractOut::clearDebugMessage();
    }
    if (end != deviceSize)
        cIOExceptions::throwRemoveNotSupported();
    mpImpl->beforeDirectAccess();
    truncate(pos);
    mpImpl->afterDirectChange();
}

kstd::tAbstractArrayProxy<char>* cAbstractIOBlockDevice::proxyPhysical(unsigned int& offset) {
    offset = 0;
    return this;
}

} // namespace kio

// Page versions: the process-wide identity counter, the random process tag and the
// table-driven CRC-16 that a page version can be set to.
#include "lib_vmm/core/cvmmpageversion.h"

#include <array>
#include <atomic>
#include <random>

namespace {

constexpr std::uint32_t kCountMask = 0xFFFFFF;
constexpr std::uint16_t kCrcPolynomial = 0xC402;

/// Identities handed out so far. 64 bits wide so that running out is seen and never wraps
/// into identities already used.
std::atomic<std::uint64_t>& identityCounter() {
    static std::atomic<std::uint64_t> counter{0};
    return counter;
}

std::uint32_t nextIdentity() noexcept {
    const std::uint64_t id = identityCounter().fetch_add(1, std::memory_order_relaxed) + 1;
    return id > 0xFFFFFFFFu ? 0 : static_cast<std::uint32_t>(id);
}

constexpr std::array<std::uint16_t, 256> makeCrcTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned int i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ kCrcPolynomial)
                            : static_cast<std::uint16_t>(crc >> 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> kCrcTable = makeCrcTable();

} // namespace

cVMMPageVersion::cVMMPageVersion() noexcept : mIdentity(nextIdentity()) {}

std::uint32_t cVMMPageVersion::processTag() noexcept {
    // Drawn once: versions of another run of the program must not meet ours.
    static const std::uint32_t tag = [] {
        std::random_device source;
        return static_cast<std::uint32_t>(source() & 0xFF) << 24;
    }();
    return tag;
}

void cVMMPageVersion::setModified() noexcept {
    if (mCount > kCountMask || mIdentity == 0) {
        mVersion = 0;
        return;
    }
    mVersion = (static_cast<std::uint64_t>(mIdentity) << 32) | (mCount & kCountMask) | processTag();
    ++mCount;
}

void cVMMPageVersion::setCRC16(const char* memory, std::size_t size) noexcept {
    mVersion = memory ? crc16(0x1234, memory, size) : 0;
}

std::uint16_t cVMMPageVersion::crc16(std::uint16_t crc, const char* data,
                                     std::size_t size) noexcept {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ kCrcTable[(crc ^ bytes[i]) & 0xFF]);
    return crc;
}

// cVMMPageVersion: the 64-bit version a page carries so that changed pages can be found, and
// the CRC-16 a page version can be set to instead. Every page owns one; it changes with every
// modification of the page.
#pragma once

#include <cstddef>
#include <cstdint>

/// Version state of one page: version, modification count and the page's 32-bit identity
/// with the process tag. A version made by a modification holds the identity in bits 63..32,
/// the process tag in bits 31..24 and the modification count in bits 23..0; 0 means "no
/// version" and never compares equal.
/// Invariant: no two version objects of the process (alive or gone) share an identity, and the
/// process tag is a random value drawn once per process, so a version made here is never
/// made again, by this page, another page or another run, until the identities run out;
/// from then on new objects have no identity and their versions stay 0.
class cVMMPageVersion {
public:
    /// Takes the next identity; version 0, count 0.
    cVMMPageVersion() noexcept;
    /// A copy would share the identity: pages never copy their version state.
    cVMMPageVersion(const cVMMPageVersion&) = delete;
    cVMMPageVersion& operator=(const cVMMPageVersion&) = delete;

    /// Advances the version: identity, process tag and the count, then counts up. Once the
    /// count has passed 0xFFFFFF every further call gives version 0 until set64().
    void setModified() noexcept;
    /// Sets the version and resets the count, so the next modification gives count 0.
    void set64(std::uint64_t version) noexcept { mVersion = version, mCount = 0; }
    /// Sets the version to the CRC-16 of the given page memory (data, then bitmap); a null
    /// memory gives version 0. The count is left as it is. Cost: O(size), a table step a byte.
    void setCRC16(const char* memory, std::size_t size) noexcept;

    [[nodiscard]] std::uint64_t value() const noexcept { return mVersion; }
    /// Modifications counted since creation or the last set64().
    [[nodiscard]] std::uint32_t count() const noexcept { return mCount; }
    /// 32-bit identity of the page, 0 once the identities have run out.
    [[nodiscard]] std::uint32_t identity() const noexcept { return mIdentity; }
    /// The process tag: a random byte in bits 31..24, bits 23..0 clear.
    [[nodiscard]] static std::uint32_t processTag() noexcept;

    /// Reflected CRC-16 (polynomial 0xC402 in reflected form, no final XOR) of the bytes,
    /// continuing from crc. Start value for page versions: 0x1234.
    [[nodiscard]] static std::uint16_t crc16(std::uint16_t crc, const char* data,
                                             std::size_t size) noexcept;

private:
    std::uint64_t mVersion = 0;
    std::uint32_t mCount = 0;
    std::uint32_t mIdentity;
};

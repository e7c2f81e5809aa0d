// Page versions: cVMMVersionPair (page address and version of one mapped page), the handler
// that lists the pages of a walk, vmmVersionDiff, the difference of two lists by which
// buffers are compared and brought up to date, and the CRC-16 a page version can be set to.
#pragma once

#include "kov_core/std/tlist.h"
#include "lib_vmm/cabstractvm.h"

#include <cstddef>
#include <cstdint>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// Version of the page that starts at an address. A pair with version 0 stands for a page
/// without a version and equals no pair, not even itself.
class cVMMVersionPair {
public:
    cVMMVersionPair() noexcept = default;
    cVMMVersionPair(std::uint32_t pageAddress, std::uint64_t version) noexcept
        : mVersion(version), mPageAddress(pageAddress) {}

    [[nodiscard]] std::uint32_t pageAddress() const noexcept { return mPageAddress; }
    [[nodiscard]] std::uint64_t pageVersion() const noexcept { return mVersion; }

    /// False when either version is 0; else true when address and version are equal.
    [[nodiscard]] bool operator==(const cVMMVersionPair& other) const noexcept {
        return mVersion != 0 && other.mVersion != 0 && mVersion == other.mVersion &&
               mPageAddress == other.mPageAddress;
    }

    /// Writes the address (zero-extended) and the version, each as an unsigned 64-bit value.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads the address (its low 32 bits are kept) and the version; throws what the
    /// deserializer throws, leaving the pair as it was.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    std::uint64_t mVersion = 0;
    std::uint32_t mPageAddress = 0;
};

using tVMMVersionList = kstd::tList<cVMMVersionPair>;

/// The pages that differ between the version lists a and b, into out (emptied first): for
/// each pair of a, in a's order, that has no equal pair at the first entry of b with its
/// address; then each pair of b, in b's order, whose address has no equal first entry in a
/// and is not yet in out. Cost: O(|a| + |b|) for lists in strictly ascending address order
/// (as page walks make them), expected O(|a| + |b|) with hashing otherwise.
void vmmVersionDiff(const tVMMVersionList& a, const tVMMVersionList& b, tVMMVersionList& out);

/// Appends (page address, version) of every page it is given to a list and counts them.
class cVMMVersionListHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;
    /// Appends to list, which must outlive the handler.
    explicit cVMMVersionListHandler(tVMMVersionList& list) noexcept : mList(list) {}

    bool handlePage(cVMMPage& page) override;
    [[nodiscard]] std::uint32_t numProcessedPages() const noexcept { return miPages; }

private:
    tVMMVersionList& mList;
    std::uint32_t miPages = 0;
};

/// Reflected CRC-16 (polynomial 0xC402 in reflected form, no final XOR) of the bytes,
/// continuing from crc; page versions start at 0x1234. Cost: one table step per byte.
[[nodiscard]] std::uint16_t vmmCrc16(std::uint16_t crc, const char* data,
                                     std::size_t size) noexcept;

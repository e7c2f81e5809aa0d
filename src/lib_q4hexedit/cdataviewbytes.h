// cDataViewBytes: the bytes a paint of the hex view shows, copied out of the buffer once per
// paint, so that presenters read values and mapped flags without a call into the buffer per
// byte.
#pragma once

#include <cstdint>
#include <vector>

class cAbstractVM;

/// A copy of the run [first(), first() + count()) of one buffer: each byte's value (the
/// buffer's uninitialised value where unmapped) and whether it is mapped. Owns its arrays,
/// which grow and are never shrunk, so that repeated paints allocate nothing. The copy is
/// right only until the buffer changes: take it at the start of a paint and clear() it at
/// the end. Cost of load(): one walk over the pages that meet the run (foreachMappedPage)
/// and one getData per such page, plus one pass over the run; never the buffer's size.
class cDataViewBytes {
public:
    cDataViewBytes() = default;
    cDataViewBytes(const cDataViewBytes&) = delete;
    cDataViewBytes& operator=(const cDataViewBytes&) = delete;

    /// Copies count bytes from first of buffer (count is cut where the run would pass the
    /// buffer's last address, viewLastAddress). A buffer the view shows nothing of leaves
    /// the copy empty.
    void load(cAbstractVM& buffer, std::uint32_t first, std::uint32_t count);
    /// Forgets the copy (the arrays are kept for the next load).
    void clear() noexcept;

    /// Whether the copy is of buffer and holds the address.
    [[nodiscard]] bool covers(const cAbstractVM* buffer, std::uint32_t address) const noexcept {
        return buffer != nullptr && buffer == mpBuffer && address - miFirst < miCount;
    }
    /// The byte at a covered address.
    [[nodiscard]] std::uint8_t byte(std::uint32_t address) const noexcept {
        return mBytes[address - miFirst];
    }
    /// Whether the byte at a covered address is mapped.
    [[nodiscard]] bool mapped(std::uint32_t address) const noexcept {
        return mMapped[address - miFirst] != 0;
    }
    [[nodiscard]] std::uint32_t first() const noexcept { return miFirst; }
    [[nodiscard]] std::uint32_t count() const noexcept { return miCount; }

private:
    class cPageCopy;

    const cAbstractVM* mpBuffer = nullptr;
    std::uint32_t miFirst = 0;
    std::uint32_t miCount = 0;
    std::vector<std::uint8_t> mBytes;
    std::vector<std::uint8_t> mMapped;
};

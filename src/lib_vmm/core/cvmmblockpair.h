// cVMMBlockPair: a block of buffer bytes described by a pointer into page memory, its size
// and its start address, as createMappedBlockList lists them.
#pragma once

#include <cstdint>

/// A block descriptor; does not own its data, which stays valid while the buffer's pages
/// are unchanged.
class cVMMBlockPair {
public:
    cVMMBlockPair() noexcept = default;
    cVMMBlockPair(char* data, std::uint32_t size, std::uint32_t start) noexcept
        : mpData(data), miSize(size), miStart(start) {}

    [[nodiscard]] char* data() const noexcept { return mpData; }
    [[nodiscard]] std::uint32_t size() const noexcept { return miSize; }
    [[nodiscard]] std::uint32_t vAddrStart() const noexcept { return miStart; }

private:
    char* mpData = nullptr;
    std::uint32_t miSize = 0;
    std::uint32_t miStart = 0;
};

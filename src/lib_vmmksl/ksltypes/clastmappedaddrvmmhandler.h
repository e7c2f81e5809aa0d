// cLastMappedAddrVMMHandler: the block walk that finds the highest mapped address of a
// buffer (script methods lastMappedAddr and swap).
#pragma once

#include "lib_vmm/cabstractvm.h"

#include <cstdint>

/// Keeps the last address of the last block a walk reports and the sum of the page sizes
/// of the blocks seen; a sum above 0 means a block was seen. The sum is 64-bit so that it
/// cannot wrap back to 0 over a full 32-bit address space.
class cLastMappedAddrVMMHandler : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;

    cLastMappedAddrVMMHandler() noexcept = default;

    /// Adds the page's size to the sum, takes address + size - 1 as the last address, goes on.
    bool handleBlock(cVMMPage& page, std::uint32_t address, std::uint32_t size,
                     char* data) override;
    /// Goes on.
    bool handlePage(cVMMPage& page) override;
    void finish() override {}

    [[nodiscard]] std::uint32_t lastAddress() const noexcept { return miLast; }
    [[nodiscard]] bool found() const noexcept { return miPageSizeSum != 0; }

private:
    std::uint32_t miLast = 0;
    std::uint64_t miPageSizeSum = 0;
};

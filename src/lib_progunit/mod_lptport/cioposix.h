// klpt::cIOPosix: the parallel-port access on POSIX systems, through the port library
// inpout32 (ppdev devices or the port simulator).
#pragma once

#include "cabstractppio.h"

namespace klpt {

/// Keeps the base address of the port, 0x378 at start; it is always one of the four known
/// parallel ports (0x378, 0x278, 0x3BC, 0xBC00), so no other port is ever reached.
class cIOPosix final : public cAbstractPPIO {
public:
    void setAddress(const kucs::cString& address) override;
    [[nodiscard]] kucs::cString suggestAddress(unsigned int index) const override;
    [[nodiscard]] kucs::cString convertAddress(const kucs::cString& address) const override;
    void out(std::uint8_t value) override;
    [[nodiscard]] std::uint8_t in() override;

    /// The base address.
    [[nodiscard]] std::uint32_t base() const noexcept { return mBase; }

private:
    std::uint32_t mBase = 0x378;
};

} // namespace klpt

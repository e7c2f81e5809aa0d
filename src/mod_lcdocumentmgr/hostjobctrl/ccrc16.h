// cCrc16: the CRC-16/ARC checksum of the resources the host serves to the programmer
// device (files, parameters, buffer windows), table-driven.
#pragma once

#include <cstddef>
#include <cstdint>

/// CRC-16/ARC accumulator: reflected polynomial 0x8005 (table of 0xA001), initial value 0,
/// no final XOR. The state starts at 0; every update folds bytes in and returns the low 16
/// bits of the state. Cost: one table step per byte.
class cCrc16 {
public:
    cCrc16() noexcept = default;

    std::uint16_t update(char byte) noexcept {
        muiState = table()[(static_cast<unsigned char>(byte) ^ muiState) & 0xFFu] ^ (muiState >> 8);
        return value();
    }
    /// Folds length bytes from data in; data may be null when length is 0.
    std::uint16_t update(const char* data, std::size_t length) noexcept;
    [[nodiscard]] std::uint16_t value() const noexcept {
        return static_cast<std::uint16_t>(muiState & 0xFFFFu);
    }

private:
    /// The 256 entries of the reflected polynomial.
    static const std::uint32_t* table() noexcept;

    std::uint32_t muiState = 0;
};

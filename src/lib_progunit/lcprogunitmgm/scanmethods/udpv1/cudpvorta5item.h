// cUDPVorta5Item: the record of one device the network scan found.
#pragma once

#include "kov_core/std/casciistring.h"

#include <cstdint>
#include <memory>

/// A network device record: model (0 M, 1 D, 2 P, 3 F), state (0, 1, 2), firmware, MAC,
/// address (without port), serial and custom string. A copyable value. Two records are equal
/// when model, firmware, MAC and address are equal.
class cUDPVorta5Item {
public:
    cUDPVorta5Item(std::uint32_t model, const kstd::cAsciiString& firmware, std::int32_t state,
                   const kstd::cAsciiString& mac, const kstd::cAsciiString& address,
                   const kstd::cAsciiString& serial, const kstd::cAsciiString& custom);
    cUDPVorta5Item(const cUDPVorta5Item& other);
    cUDPVorta5Item& operator=(const cUDPVorta5Item& other);
    ~cUDPVorta5Item();

    [[nodiscard]] std::uint32_t model() const noexcept;
    [[nodiscard]] std::int32_t state() const noexcept;
    [[nodiscard]] const kstd::cAsciiString& firmware() const noexcept;
    [[nodiscard]] const kstd::cAsciiString& address() const noexcept;
    [[nodiscard]] const kstd::cAsciiString& serial() const noexcept;
    [[nodiscard]] const kstd::cAsciiString& custom() const noexcept;

    [[nodiscard]] bool operator==(const cUDPVorta5Item& other) const noexcept;

private:
    class cImpl;
    std::unique_ptr<cImpl> mpImpl;
};

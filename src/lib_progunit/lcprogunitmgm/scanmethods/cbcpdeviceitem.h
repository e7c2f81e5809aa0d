// cBCPDeviceItem: the device record of a BCP scan answer ("fv1;type;serial;mac;firmware;
// extra;custom") with the address it came from.
#pragma once

#include "kov_core/std/casciistring.h"

#include <memory>

/// A copyable value. Two items are equal when type, firmware, MAC, address and custom string
/// are equal (serial and extra are not compared).
class cBCPDeviceItem {
public:
    /// Splits text at ';' (runs of ';' count as one, leading ones are skipped, so an empty
    /// field shifts the later ones forward). When the first piece is exactly "fv1" the next
    /// six go to type, serial, mac, firmware, extra and custom; otherwise all but the
    /// address stay empty. Cost: O(text length).
    cBCPDeviceItem(const kstd::cAsciiString& text, const kstd::cAsciiString& address);
    cBCPDeviceItem(const cBCPDeviceItem& other);
    cBCPDeviceItem& operator=(const cBCPDeviceItem& other);
    ~cBCPDeviceItem();

    [[nodiscard]] const kstd::cAsciiString& type() const noexcept;
    [[nodiscard]] const kstd::cAsciiString& serial() const noexcept;
    [[nodiscard]] const kstd::cAsciiString& mac() const noexcept;
    [[nodiscard]] const kstd::cAsciiString& firmware() const noexcept;
    [[nodiscard]] const kstd::cAsciiString& address() const noexcept;
    [[nodiscard]] const kstd::cAsciiString& custom() const noexcept;

    /// Whether every field passes its check (cNetworkFields; the MAC may use ':' or '-').
    [[nodiscard]] bool isSound() const noexcept;

    [[nodiscard]] bool operator==(const cBCPDeviceItem& other) const noexcept;

private:
    class cImpl;
    std::unique_ptr<cImpl> mpImpl;
};

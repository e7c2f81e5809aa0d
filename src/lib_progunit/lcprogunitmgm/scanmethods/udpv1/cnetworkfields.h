// cNetworkFields: the checks a device's discovery answer passes before any of its fields
// becomes an item, a shown name or part of a script name.
#pragma once

#include "kov_core/std/casciistring.h"

/// Static checks, no data. Every field has a length limit and a character set; none admits
/// control characters. Cost: O(length).
class cNetworkFields {
public:
    /// Up to 32 letters, digits, '.', '_' or '-'.
    [[nodiscard]] static bool isType(const kstd::cAsciiString& text) noexcept;
    /// Up to 64 letters, digits, '.', '_', ':' or '-' (a serial names the device in BCP
    /// requests and known-device keys: no blank, no ';').
    [[nodiscard]] static bool isSerial(const kstd::cAsciiString& text) noexcept;
    /// Up to 32 characters, each a hexadecimal digit or ':' (or '-' when dashes is true).
    [[nodiscard]] static bool isMac(const kstd::cAsciiString& text, bool dashes) noexcept;
    /// Empty, or up to 32 letters, digits, '.', '_' or '-' beginning with a letter or a digit
    /// (its first character becomes part of script names).
    [[nodiscard]] static bool isFirmware(const kstd::cAsciiString& text) noexcept;
    /// Up to 64 printable characters (0x20 to 0x7E); for the custom string and other texts
    /// that are only shown or kept.
    [[nodiscard]] static bool isText(const kstd::cAsciiString& text) noexcept;
};

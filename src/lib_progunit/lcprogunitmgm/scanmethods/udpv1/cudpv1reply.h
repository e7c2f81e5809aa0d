// cUDPv1Reply: a UDP v1 discovery reply read from a datagram: its texts, the MAC address
// taken from the reply text and the device model derived from the MAC.
#pragma once

#include "kov_core/std/casciistring.h"

#include <cstdint>

/// The parts of one reply. Plain value.
class cUDPv1Reply {
public:
    /// The text of the pair item (only traced).
    kstd::cAsciiString pairText;
    /// The reply text: blank-separated words with the keywords "ID:" and "MAC:".
    kstd::cAsciiString text;
    /// The word after the last "ID:" (not used further).
    kstd::cAsciiString id;
    /// The word after the last "MAC:", as received (empty without one).
    kstd::cAsciiString mac;

    /// Reads a datagram of size bytes: the length field (not checked), a pair item, a string
    /// item (the reply text). False when the datagram is shorter than 4 bytes, either item
    /// is missing or a number, a number and a string item follow (such replies are ignored).
    /// Bytes after the items are ignored. Cost: O(size).
    bool read(const char* data, std::uint32_t size);
    /// Takes id and mac from text; then true when mac is empty or holds only hexadecimal
    /// digits and colons (at most 32 characters). Cost: O(text length).
    bool parse();
    /// The model of mac: 1 when empty; with the maker's prefix 02:4B:7E the fourth byte
    /// 240 gives 2, 232 to 239 gives 1, 241 to 246 gives 3; anything else 0. mac must have
    /// passed parse().
    [[nodiscard]] std::uint32_t model() const noexcept;
};

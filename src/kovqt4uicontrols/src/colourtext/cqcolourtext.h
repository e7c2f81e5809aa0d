// cQColourText: colours written as text in view properties and bit view setups ("RRGGBB",
// "#RRGGBB", shorter forms shifted), shared by the elements that read them.
#pragma once

#include <cstdint>
#include <string_view>

/// Static helpers without Qt; the result is 0xRRGGBB.
class cQColourText {
public:
    /// The colour of text (ASCII): a text of one character or none is black; a text longer
    /// than 6 characters loses its first one (the "#" of "#RRGGBB"); the rest is read as a
    /// hexadecimal number v, shifted left by 8 bits when the rest is shorter than 6
    /// characters and by 8 more when shorter than 4; red is (v >> 16) & 255, green
    /// (v >> 8) & 255, blue v & 255. A rest that is not a hexadecimal number of at most 16
    /// digits gives black. Cost: O(text length).
    [[nodiscard]] static std::uint32_t parse(std::string_view text) noexcept;
};

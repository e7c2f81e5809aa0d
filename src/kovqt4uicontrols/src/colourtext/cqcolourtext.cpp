// Colour texts of view properties and bit view setups.
#include "kovqt4uicontrols/src/colourtext/cqcolourtext.h"

std::uint32_t cQColourText::parse(std::string_view text) noexcept {
    if (text.size() <= 1)
        return 0;
    if (text.size() > 6)
        text.remove_prefix(1);
    // More than 16 digits do not fit the number.
    if (text.size() > 16)
        return 0;
    std::uint64_t v = 0;
    for (const char c : text) {
        unsigned int digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned int>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned int>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned int>(c - 'A' + 10);
        else
            return 0;
        v = (v << 4) | digit;
    }
    if (text.size() < 6)
        v <<= 8;
    if (text.size() < 4)
        v <<= 8;
    return static_cast<std::uint32_t>(v & 0xFFFFFFu);
}

// cQBitViewSetup: the setup text of the bit view, a small line-oriented language that names
// the cells of a bit row and gives their texts, colours and access, parsed without Qt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// One cell of the setup, in setup order. A colour is 0xRRGGBB when its flag is set; the
/// element takes its palette's colours otherwise.
struct cQBitViewCell {
    enum class Access : std::int32_t { ReadWrite = 0, ReadOnly = 1, WriteOnly = 2 };

    std::string name;
    std::string header;
    std::string footer;
    /// Parsed and kept, not shown.
    std::string fourth;
    /// Set by "/"; nothing reads it.
    bool marker = false;
    Access access = Access::ReadWrite;
    bool hasTextColour = false;
    std::uint32_t textColour = 0;
    bool hasCellColour = false;
    std::uint32_t cellColour = 0;
};

/// The parser. An entry ends at ";", a line feed or a carriage return; ":" moves to the next
/// field (name, header, footer, fourth text; words after a fourth ":" are dropped); "/" sets
/// the marker; blanks separate words; a double quote starts a word that only the next
/// double quote ends. Unquoted words "-rw-", "-ro-" and "-wo-" set the access, unquoted words
/// beginning with "#" are colours (the first of an entry the text colour, the second the
/// cell colour, later ones ignored); every other word is appended to the current field
/// without separator. An entry with an empty name, and one that the text does not close, is
/// dropped.
class cQBitViewSetup {
public:
    /// The cells of text (ASCII). Never fails; cost O(text length), no step backwards.
    [[nodiscard]] static std::vector<cQBitViewCell> parse(std::string_view text);
};

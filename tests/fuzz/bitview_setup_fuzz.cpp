// libFuzzer target: arbitrary bytes as the setup text of the bit view, and as a colour text.
// The parser must end on every text in one pass; every cell has a name, takes no more text
// than the input holds, and needs an entry end of its own; a colour stays in 24 bits.
#include "kovqt4uicontrols/src/bitview/cqbitviewsetup.h"
#include "kovqt4uicontrols/src/colourtext/cqcolourtext.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<cQBitViewCell> cells = cQBitViewSetup::parse(text);
    const auto ends = static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return c == ';' || c == '\n' || c == '\r'; }));
    check(cells.size() <= ends);
    std::size_t taken = 0;
    for (const cQBitViewCell& cell : cells) {
        check(!cell.name.empty());
        check(cell.access == cQBitViewCell::Access::ReadWrite ||
              cell.access == cQBitViewCell::Access::ReadOnly ||
              cell.access == cQBitViewCell::Access::WriteOnly);
        check(cell.textColour <= 0xFFFFFFu && cell.cellColour <= 0xFFFFFFu);
        taken += cell.name.size() + cell.header.size() + cell.footer.size() + cell.fourth.size();
    }
    check(taken <= size);
    check(cQColourText::parse(text) <= 0xFFFFFFu);
    return 0;
}

// The bit view's setup language: one pass over the text, word by word.
#include "kovqt4uicontrols/src/bitview/cqbitviewsetup.h"

#include "kovqt4uicontrols/src/colourtext/cqcolourtext.h"

namespace {

/// The entry being read.
struct cBitViewEntry {
    cQBitViewCell cell;
    unsigned int field = 0;
    unsigned int colours = 0;

    void word(std::string_view w, bool quoted) {
        if (!quoted) {
            if (w == "-rw-") {
                cell.access = cQBitViewCell::Access::ReadWrite;
                return;
            }
            if (w == "-ro-") {
                cell.access = cQBitViewCell::Access::ReadOnly;
                return;
            }
            if (w == "-wo-") {
                cell.access = cQBitViewCell::Access::WriteOnly;
                return;
            }
            if (w.front() == '#') {
                if (colours == 0) {
                    cell.hasTextColour = true;
                    cell.textColour = cQColourText::parse(w);
                } else if (colours == 1) {
                    cell.hasCellColour = true;
                    cell.cellColour = cQColourText::parse(w);
                }
                if (colours < 2)
                    ++colours;
                return;
            }
        }
        switch (field) {
        case 0:
            cell.name.append(w);
            break;
        case 1:
            cell.header.append(w);
            break;
        case 2:
            cell.footer.append(w);
            break;
        case 3:
            cell.fourth.append(w);
            break;
        default:
            break; // after a fourth ":"
        }
    }
};

bool isBitViewBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

bool endsBitViewWord(char c) {
    return isBitViewBlank(c) || c == ':' || c == ';' || c == '\n' || c == '\r' || c == '"' ||
           c == '/';
}

} // namespace

std::vector<cQBitViewCell> cQBitViewSetup::parse(std::string_view text) {
    std::vector<cQBitViewCell> cells;
    cBitViewEntry entry;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == ';' || c == '\n' || c == '\r') {
            if (!entry.cell.name.empty())
                cells.push_back(std::move(entry.cell));
            entry = cBitViewEntry();
            ++i;
        } else if (c == ':') {
            if (entry.field < 4)
                ++entry.field;
            ++i;
        } else if (c == '/') {
            entry.cell.marker = true;
            ++i;
        } else if (isBitViewBlank(c)) {
            ++i;
        } else if (c == '"') {
            const std::size_t start = i + 1;
            const std::size_t close = text.find('"', start);
            const std::size_t end = close == std::string_view::npos ? n : close;
            entry.word(text.substr(start, end - start), true);
            i = close == std::string_view::npos ? n : close + 1;
        } else {
            const std::size_t start = i;
            while (i < n && !endsBitViewWord(text[i]))
                ++i;
            entry.word(text.substr(start, i - start), false);
        }
    }
    // An entry that the text does not close is dropped.
    return cells;
}

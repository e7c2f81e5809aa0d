// cTextGrid: rows and cells in insertion order and their rendering as padded columns.
#include "textgrid/ctextgrid.h"

cTextGrid::cColumn& cTextGrid::cColumn::addText(const kucs::cString& text) {
    mText.append(text);
    return *this;
}

cTextGrid::cColumn& cTextGrid::cRow::addColumn() { return mColumns.append(cColumn()); }

cTextGrid::cRow& cTextGrid::addRow() { return mRows.append(cRow()); }

kucs::cString cTextGrid::toString() const {
    kstd::tVector<unsigned int> widths;
    for (unsigned int r = 0; r < mRows.size(); ++r) {
        const cRow& row = mRows[r];
        for (unsigned int c = 0; c < row.columnCount(); ++c) {
            if (c == widths.size())
                widths.append(0u);
            const unsigned int length = row.column(c).text().length();
            if (length > widths[c])
                widths[c] = length;
        }
    }

    kucs::cString out;
    for (unsigned int r = 0; r < mRows.size(); ++r) {
        const cRow& row = mRows[r];
        unsigned int used = row.columnCount();
        while (used > 0 && row.column(used - 1).text().empty())
            --used;
        for (unsigned int c = 0; c < used; ++c) {
            const kucs::cString& text = row.column(c).text();
            out.append(text);
            if (c + 1 < used)
                out.appendElements(widths[c] - text.length() + cColumnGap, ' ');
        }
        out.append('\n');
    }
    return out;
}

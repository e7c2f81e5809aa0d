// cTextGrid: a text table of rows of cells, laid out as left-aligned columns padded with
// blanks. Only what the command-line help needs: add rows, cells and text, then render.
#pragma once

#include "kov_core/std/tvector.h"
#include "kov_core/ucs/cstring.h"

/// A table of rows; each row holds its own number of cells (columns). Owns its rows and
/// cells; rows and cells keep the order in which they were added, and references returned
/// by addRow() and addColumn() stay valid while further rows and cells are added.
class cTextGrid {
public:
    /// Blanks between two columns in the rendered text.
    static constexpr unsigned int cColumnGap = 2;

    /// One cell: the texts added to it, joined.
    class cColumn {
    public:
        /// Appends text to the cell; returns the cell.
        cColumn& addText(const kucs::cString& text);
        /// The cell's text (empty when nothing was added).
        [[nodiscard]] const kucs::cString& text() const noexcept { return mText; }

    private:
        kucs::cString mText;
    };

    /// One row of cells.
    class cRow {
    public:
        /// Appends a new, empty cell at the end of the row and returns it.
        cColumn& addColumn();
        [[nodiscard]] unsigned int columnCount() const noexcept { return mColumns.size(); }
        /// Cell i; i >= columnCount() throws cOutOfRangeException.
        [[nodiscard]] const cColumn& column(unsigned int i) const { return mColumns.at(i); }

    private:
        kstd::tVector<cColumn> mColumns;
    };

    /// Appends a new, empty row at the end of the table and returns it.
    cRow& addRow();
    [[nodiscard]] unsigned int rowCount() const noexcept { return mRows.size(); }
    /// Row i; i >= rowCount() throws cOutOfRangeException.
    [[nodiscard]] const cRow& row(unsigned int i) const { return mRows.at(i); }

    /// The table as text, one line (ended by "\n") per row. Every cell of a column is
    /// padded with blanks to the longest text of that column and followed by cColumnGap
    /// blanks; cells after the last non-empty cell of a row are left out, so lines carry no
    /// trailing padding. Texts are written as they are (a line feed inside a cell is not
    /// wrapped or aligned). Cost: O(total text length).
    [[nodiscard]] kucs::cString toString() const;

private:
    kstd::tVector<cRow> mRows;
};

// cTextGrid: rows and cells keep their order, and the rendering pads every column to its
// widest cell without trailing padding.
#include "kov_core/std/casciistring.h"
#include "textgrid/ctextgrid.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string ascii(const kucs::cString& s) { return s.ascii('?').c_str(); }

} // namespace

TEST(cTextGridTest, KeepsRowsAndCellsInOrder) {
    cTextGrid grid;
    cTextGrid::cRow& first = grid.addRow();
    first.addColumn().addText("a").addText("b");
    first.addColumn(); // stays empty
    grid.addRow().addColumn().addText("c");
    first.addColumn().addText("d"); // a reference stays valid after later rows

    ASSERT_EQ(grid.rowCount(), 2u);
    ASSERT_EQ(grid.row(0).columnCount(), 3u);
    EXPECT_EQ(ascii(grid.row(0).column(0).text()), "ab");
    EXPECT_TRUE(grid.row(0).column(1).text().empty());
    EXPECT_EQ(ascii(grid.row(0).column(2).text()), "d");
    EXPECT_EQ(ascii(grid.row(1).column(0).text()), "c");
}

TEST(cTextGridTest, RendersPaddedColumns) {
    cTextGrid grid;
    cTextGrid::cRow& r1 = grid.addRow();
    r1.addColumn().addText("-f,");
    r1.addColumn().addText("--file <path>");
    r1.addColumn().addText("Input file");
    cTextGrid::cRow& r2 = grid.addRow();
    r2.addColumn(); // empty first cell is padded
    r2.addColumn().addText("--verbose");
    r2.addColumn().addText("More output");
    cTextGrid::cRow& r3 = grid.addRow();
    r3.addColumn().addText("-x,");
    r3.addColumn().addText("--x");
    r3.addColumn(); // trailing empty cells leave no padding behind

    EXPECT_EQ(ascii(grid.toString()), "-f,  --file <path>  Input file\n"
                                      "     --verbose      More output\n"
                                      "-x,  --x\n");
    EXPECT_TRUE(cTextGrid().toString().empty());
}

// cCmdLineHelp: one row per parameter in table order, with the short form, the usage with
// required and optional arguments, and the description.
#include "kcl/libkcl/ccmdline.h"
#include "kcl/libkcl/ccmdlinehelp.h"
#include "textgrid/ctextgrid.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string str(const kucs::cString& s) { return s.ascii('?').c_str(); }

std::vector<std::string> cells(const cTextGrid::cRow& row) {
    std::vector<std::string> out;
    for (unsigned int i = 0; i < row.columnCount(); ++i)
        out.push_back(str(row.column(i).text()));
    return out;
}

} // namespace

TEST(cCmdLineHelpTest, OneRowPerParameter) {
    struct Case {
        const char* name;
        unsigned int shortChar;
        unsigned int min;
        unsigned int max;
        std::vector<const char*> argumentNames;
        const char* description;
        std::vector<std::string> row;
    };
    const Case cases[] = {
        {"file",
         'f',
         1,
         3,
         {"path", "mode", "owner"},
         "Input file",
         {"-f,", "--file <path> [mode] [owner]", "Input file"}},
        {"plain", 0, 0, 0, {}, "Nothing", {"", "--plain", "Nothing"}},
        {"many", 'm', 2, 0, {"a", "b"}, "", {"-m,", "--many <a> <b> [...]", ""}},
        {"one", 0, 1, 1, {"x"}, "", {"", "--one <x>", ""}},
        {"few", 0, 0, 2, {"first"}, "\xe4", {"", "--few [first] [unspecified]", "?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* argv[] = {"/bin/prog"};
        cCmdLine cmd(1, argv);
        cCmdLine::cParameter& p = cmd.add(c.name);
        p.setShortChar(c.shortChar).setMinCount(c.min).setMaxCount(c.max);
        p.setDescription(c.description);
        for (const char* name : c.argumentNames)
            p.addArgument(name, "$KTR$never shown");
        cTextGrid table;
        cCmdLineHelp::create(cmd, table);
        ASSERT_EQ(table.rowCount(), 1u);
        EXPECT_EQ(cells(table.row(0)), c.row);
    }
}

TEST(cCmdLineHelpTest, RowsFollowTableOrderAndIncludeParsedEntries) {
    // "a", "or" and "gz" share a bucket (insertion order inside it), "b" comes after them.
    const char* argv[] = {"/bin/prog", "word", "-z"};
    cCmdLine cmd(3, argv);
    for (const char* name : {"or", "b", "gz", "a"})
        cmd.add(name).setClosed(true);
    cmd.parse(0);
    cTextGrid table;
    cCmdLineHelp::create(cmd, table);

    std::vector<std::string> usages;
    for (unsigned int i = 0; i < table.rowCount(); ++i)
        usages.push_back(str(table.row(i).column(1).text()));
    const std::vector<std::string> head = {"--or", "--gz", "--a", "--b"};
    ASSERT_EQ(usages.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(usages.begin(), usages.begin() + 4), head);
    // The entries "z" and "word" that parsing made have no long name of their own.
    EXPECT_EQ(usages[4], "--");
    EXPECT_EQ(usages[5], "--");
}

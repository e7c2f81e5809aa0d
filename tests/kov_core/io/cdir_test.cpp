// kio::cDir and kio::cDirInfo: listing real directories with the listing flags, copies of
// a listing, the list positions, and the directory entry values.
#include "kov_core/io/cdir.h"

#include "fstesthelpers.h"
#include "kov_core/io/cfs.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cbugexception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using kovtest::str;
using kucs::cString;

namespace {

/// The entries from the listing's current position to its end, sorted.
std::vector<std::string> entries(kio::cDir& dir) {
    std::vector<std::string> result;
    for (; !dir.isEnd(); dir.setNext())
        result.push_back(str(dir.element()));
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace

class cDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmp.file("a");
        tmp.file("b");
        tmp.dir("c");
    }
    [[nodiscard]] std::string entry(const char* name) const { return tmp.at(name); }

    kovtest::cTempFolder tmp;
};

TEST_F(cDirTest, ListsEntriesAsDirectoryPathPlusNameHonouringTheFlags) {
    const struct {
        int flags;
        std::vector<std::string> names;
    } cases[] = {
        {3, {"a", "b", "c"}},
        {2, {".", "a", "b", "c"}},
        {1, {"..", "a", "b", "c"}},
        {0, {".", "..", "a", "b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        std::vector<std::string> expected;
        for (const std::string& name : c.names)
            expected.push_back(tmp.root() + "/" + name);
        std::sort(expected.begin(), expected.end());
        kio::cDir dir(tmp.path(""), c.flags);
        EXPECT_EQ(entries(dir), expected);
    }
}

TEST_F(cDirTest, ListsAnEmptyDirectoryAsAtItsEnd) {
    kio::cDir dir(tmp.path("c"), 3);
    EXPECT_TRUE(dir.isEnd());
    dir.setNext();
    EXPECT_TRUE(dir.isEnd());
}

TEST_F(cDirTest, CopyContinuesFromTheSamePositionIndependently) {
    kio::cDir dir(kpi::system().fileSystem, tmp.path(""), 3);
    const std::string first = str(dir.element());
    dir.setNext();
    kio::cDir copy(dir);
    std::vector<std::string> rest = entries(copy);
    EXPECT_EQ(rest.size(), 2u);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), first), 0);
    EXPECT_EQ(entries(dir), rest) << "the source still yields the remaining entries";

    kio::cDir assigned(tmp.path("c"), 3);
    assigned = copy;
    EXPECT_TRUE(assigned.isEnd());
}

TEST_F(cDirTest, ListWalksFromACopyOfThePositionToTheEnd) {
    const kio::cDir dir(tmp.root().c_str(), 3);
    const kstd::tConstListRef<kio::cDir> list = dir.list();
    std::vector<std::string> names;
    for (auto it = list.begin(); !(it == list.end()); ++it)
        names.push_back(str(*it));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{entry("a"), entry("b"), entry("c")}));
    EXPECT_FALSE(dir.isEnd()) << "the list walked a copy";
    EXPECT_TRUE(list.begin() == list.end());
}

TEST_F(cDirTest, ComparesByHoldingAnImplementation) {
    const kio::cDir a(tmp.path(""), 3);
    kio::cDir b(tmp.path(""), 3);
    b.setNext();
    EXPECT_TRUE(a == b);
}

TEST(cDirInfoTest, HoldsThePathAndComparesWithTheFileSystem) {
    const kio::cFs& fs = kpi::system().fileSystem;
    kio::cDirInfo info(fs);
    EXPECT_EQ(str(info), "");
    info.appendPath(cString("/a"));
    info.appendPath("/b\xe9");
    const cString path = info;
    ASSERT_EQ(path.length(), 5u);
    EXPECT_EQ(path[4], 0xE9u) << "bytes are widened as they are";
    EXPECT_FALSE(info.isStackedPath());

    kio::cDirInfo same(fs);
    same.appendPath(path);
    EXPECT_TRUE(info == same);
    const kio::cFs other(fs);
    kio::cDirInfo elsewhere(other);
    elsewhere.appendPath(path);
    EXPECT_TRUE(info != elsewhere) << "another file-system object";

    kio::cDirInfo stacked(cString("mem:/x"), kio::cDirInfo::StackedPath);
    EXPECT_TRUE(stacked.isStackedPath());
    EXPECT_EQ(str(stacked), "mem:/x");
    stacked.clear();
    EXPECT_FALSE(stacked.isStackedPath());
    EXPECT_EQ(str(stacked), "");

    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(str(kio::cDirInfo()), cwd == "/" ? cwd : cwd + "/");
}

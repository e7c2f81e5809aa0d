// kio::cSearchPaths: the list of directories, lookups in list order on real folders, and the
// candidate locations of a name.
#include "kov_core/io/csearchpaths.h"

#include "fstesthelpers.h"
#include "kov_core/io/cfs.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/coutofrangeexception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kovtest::str;
using kucs::cString;

namespace {

std::vector<std::string> texts(const kstd::tVector<cString>& list) {
    std::vector<std::string> result;
    for (unsigned int i = 0; i < list.size(); ++i)
        result.push_back(str(list[i]));
    return result;
}

std::vector<std::string> texts(const kio::cSearchPaths& paths) {
    std::vector<std::string> result;
    for (unsigned int i = 0; i < paths.size(); ++i)
        result.push_back(str(paths[i]));
    return result;
}

} // namespace

TEST(cSearchPathsTest, KeepsEachTextOnceInTheOrderOfAdding) {
    kio::cSearchPaths paths;
    EXPECT_TRUE(paths.addPath(cString("/a")));
    EXPECT_FALSE(paths.addPath(cString("/a")));
    EXPECT_TRUE(paths.addPath(cString("/a/"))) << "texts are compared exactly";
    EXPECT_TRUE(paths.addPath(cString("b")));
    EXPECT_EQ(texts(paths), (std::vector<std::string>{"/a", "/a/", "b"}));
    EXPECT_THROW((void)paths[3], kstd::cOutOfRangeException);

    kio::cSearchPaths more;
    more.addPath(cString("c"));
    more.addPath(cString("b"));
    paths.add(more);
    paths.add(paths);
    EXPECT_EQ(texts(paths), (std::vector<std::string>{"/a", "/a/", "b", "c"}));

    paths.removePath(cString("/a/"));
    paths.removePath(cString("none"));
    EXPECT_EQ(texts(paths), (std::vector<std::string>{"/a", "b", "c"}));

    kio::cSearchPaths copy(paths);
    paths.clear();
    EXPECT_EQ(paths.size(), 0u);
    EXPECT_EQ(copy.size(), 3u);
    paths = copy;
    copy.swap(more);
    EXPECT_EQ(texts(paths), (std::vector<std::string>{"/a", "b", "c"}));
    EXPECT_EQ(texts(copy), (std::vector<std::string>{"c", "b"}));
}

class cSearchPathsDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmp.dir("A/sub");
        tmp.dir("B/sub");
        tmp.file("B/x.dat");
        tmp.file("B/sub/y.dat");
        tmp.dir("C/x.dat");
        paths.addPath(tmp.path("A"));
        paths.addPath(tmp.path("B/"));
        paths.addPath(tmp.path("C"));
    }

    kovtest::cTempFolder tmp;
    kio::cSearchPaths paths{kpi::system().fileSystem};
};

TEST_F(cSearchPathsDiskTest, FindsTheFirstEntryHoldingTheNameAsTheType) {
    const struct {
        const char* name;
        kio::cSearchPaths::Type type;
        std::string expected;
    } cases[] = {
        {"x.dat", kio::cSearchPaths::File, tmp.at("B/x.dat")},
        {"x.dat", kio::cSearchPaths::Directory, tmp.at("C/x.dat")},
        {"x.dat", kio::cSearchPaths::Any, tmp.at("B/x.dat")},
        {"sub", kio::cSearchPaths::Directory, tmp.at("A/sub")},
        {"sub", kio::cSearchPaths::File, ""},
        {"sub/y.dat", kio::cSearchPaths::File, tmp.at("B/sub/y.dat")},
        {"none", kio::cSearchPaths::Any, ""},
        {"x.dat", static_cast<kio::cSearchPaths::Type>(7), ""}, // accepts nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " as " + std::to_string(c.type));
        cString found("stale");
        EXPECT_EQ(paths.tryFindFile(cString(c.name), found, c.type), !c.expected.empty());
        EXPECT_EQ(str(found), c.expected);
        EXPECT_EQ(str(paths.tryFindFile(cString(c.name), c.type)), c.expected);
    }
}

TEST_F(cSearchPathsDiskTest, ListsCandidatesInListOrderAndTheExistingOnes) {
    kstd::tVector<cString> out;
    out.append(cString("stale"));
    paths.candidates(cString("sub/../x.dat"), out);
    EXPECT_EQ(texts(out),
              (std::vector<std::string>{tmp.at("A/x.dat"), tmp.at("B/x.dat"), tmp.at("C/x.dat")}));
    paths.existingCandidates(cString("x.dat"), out, kio::cSearchPaths::File);
    EXPECT_EQ(texts(out), (std::vector<std::string>{tmp.at("B/x.dat")}));
    paths.existingCandidates(cString("x.dat"), out, kio::cSearchPaths::Any);
    EXPECT_EQ(texts(out), (std::vector<std::string>{tmp.at("B/x.dat"), tmp.at("C/x.dat")}));
    paths.existingCandidates(cString("/abs/none"), out, kio::cSearchPaths::File);
    EXPECT_EQ(texts(out), (std::vector<std::string>{"/abs/none"})) << "kept untested";
}

TEST(cSearchPathsTest, CandidatesJoinEachEntryWithTheDirectoryOfTheName) {
    kio::cSearchPaths paths;
    paths.addPath(cString("/a/"));
    paths.addPath(cString("/b"));
    paths.addPath(cString("/b/."));
    paths.addPath(cString("rel"));
    kstd::tVector<cString> out;
    paths.candidates(cString("sub/x.dat"), out);
    EXPECT_EQ(texts(out),
              (std::vector<std::string>{"/a/sub/x.dat", "/b/sub/x.dat", "rel/sub/x.dat"}))
        << "each text once";
    paths.candidates(cString("/abs/x.dat"), out);
    EXPECT_EQ(texts(out), (std::vector<std::string>{"/abs/x.dat"}));
    paths.candidates(cString("x.dat"), out);
    EXPECT_EQ(texts(out), (std::vector<std::string>{"/a/x.dat", "/b/x.dat", "rel/x.dat"}));
}

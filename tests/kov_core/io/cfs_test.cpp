// kio::cFs on real files in a temporary folder: recursive removal, path creation, lookups,
// directory listing, the plain operations and the files it opens.
#include "kov_core/io/cfs.h"

#include "../exceptiontext.h"
#include "fstesthelpers.h"
#include "kov_core/io/cfile.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/cendecutf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using kovtest::exceptionText;
using kovtest::str;
using kucs::cString;

class cFsTest : public ::testing::Test {
protected:
    kovtest::cTempFolder tmp;
    kucs::cEnDecUTF8 utf8;
    kio::cFs fs{utf8};
};

TEST_F(cFsTest, KeepsItsEncoderAndTheSystemOneUsesTheDefaultEncoder) {
    EXPECT_EQ(&fs.endec(), &utf8);
    EXPECT_EQ(&kpi::system().fileSystem.endec(), &kpi::system().defaults.endec);
    kio::cFs other;
    EXPECT_EQ(&other.endec(), &kpi::system().defaults.endec);
    other.swap(fs);
    EXPECT_EQ(&other.endec(), &utf8);
    other.swap(fs); // fs's proxy refers to fs: hand it back before other goes
}

TEST_F(cFsTest, RemoveRecursiveRemovesTreesButNeverFollowsLinksBelowTheStart) {
    tmp.dir("tree/a/b");
    tmp.dir("tree/empty");
    tmp.file("tree/top.txt");
    tmp.file("tree/a/mid.txt");
    tmp.file("tree/a/b/deep.txt");
    tmp.dir("outside");
    tmp.file("outside/keep.txt");
    tmp.link(tmp.at("outside"), "tree/a/toOutside");
    tmp.link(tmp.at("missing"), "tree/dead");

    fs.removeRecursive(tmp.path("tree"), false);
    EXPECT_FALSE(tmp.exists("tree"));
    EXPECT_TRUE(tmp.exists("outside/keep.txt")) << "a link below the start is not followed";

    fs.removeRecursive(tmp.path("nothing"), true); // a missing path is left alone
    tmp.file("single");
    fs.removeRecursive(tmp.path("single"), false);
    EXPECT_FALSE(tmp.exists("single"));
}

TEST_F(cFsTest, RemoveRecursiveFollowsAStartingLinkOnlyWhenAsked) {
    tmp.dir("target/sub");
    tmp.file("target/sub/x");
    tmp.link(tmp.at("target"), "link");

    fs.removeRecursive(tmp.path("link"), false);
    EXPECT_FALSE(tmp.exists("link"));
    EXPECT_TRUE(tmp.exists("target/sub/x")) << "only the link went";

    tmp.link(tmp.at("target"), "link");
    fs.removeRecursive(tmp.path("link"), true);
    EXPECT_FALSE(tmp.exists("link"));
    EXPECT_TRUE(tmp.exists("target")) << "the target directory itself stays";
    EXPECT_FALSE(tmp.exists("target/sub"));
}

TEST_F(cFsTest, CreatePathMakesMissingDirectoriesOnly) {
    tmp.dir("a");
    tmp.file("a/keep");
    fs.createPath(kio::cPath(tmp.path("a/b/c"), true));
    EXPECT_TRUE(std::filesystem::is_directory(tmp.at("a/b/c")));
    EXPECT_TRUE(tmp.exists("a/keep"));
    fs.createPath(kio::cPath(tmp.path("a/b/c"), true)); // all there: nothing to do
    EXPECT_TRUE(std::filesystem::is_directory(tmp.at("a/b/c")));
}

TEST_F(cFsTest, CreatePathStopsAtAFileInTheWay) {
    tmp.dir("a");
    tmp.file("a/f");
    const kio::cPath target(tmp.path("a/f/x"), true);
    try {
        fs.createPath(target);
        FAIL() << "a/f is a file";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_NE(exceptionText(e).find(tmp.at("a/f/x/")), std::string::npos) << exceptionText(e);
        ASSERT_NE(e.history(), nullptr);
        EXPECT_EQ(exceptionText(*e.history()),
                  "Item \"" + tmp.at("a/f/") + "\" is not a directory!");
    }
    EXPECT_FALSE(std::filesystem::is_directory(tmp.at("a/f")));
}

TEST_F(cFsTest, FindsFilesButNotDirectoriesInADirectory) {
    tmp.file("f.txt");
    tmp.dir("d");
    const kio::cPath dir(tmp.path(""), true);
    EXPECT_EQ(str(fs.tryFindInPath(dir, cString("f.txt"))), tmp.at("f.txt"));
    EXPECT_EQ(str(fs.tryFindInPath(dir, cString("d"))), "");
    EXPECT_EQ(str(fs.tryFindInPath(dir, cString("none"))), "");
    EXPECT_TRUE(fs.fileExists(tmp.path("f.txt"), true));
    EXPECT_FALSE(fs.fileExists(tmp.path("d"), true));
    EXPECT_FALSE(fs.fileExists(tmp.path("none"), false));
}

TEST_F(cFsTest, RecognisesDeadLinks) {
    tmp.file("f");
    tmp.link(tmp.at("f"), "alive");
    tmp.link(tmp.at("none"), "dead");
    EXPECT_TRUE(fs.isDeadSymLink(tmp.path("dead")));
    EXPECT_FALSE(fs.isDeadSymLink(tmp.path("alive")));
    EXPECT_FALSE(fs.isDeadSymLink(tmp.path("f")));
    EXPECT_TRUE(fs.fileExists(tmp.path("alive"), true));
}

TEST_F(cFsTest, OpenDirListsTheEntries) {
    tmp.file("x");
    tmp.file("y");
    const kstd::tConstListRef<kio::cDir> list = fs.openDir(tmp.path(""), 3);
    std::vector<std::string> names;
    for (auto it = list.begin(); !(it == list.end()); ++it)
        names.push_back(str(*it));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{tmp.at("x"), tmp.at("y")}));
}

TEST_F(cFsTest, PlainOperationsReachTheDisk) {
    fs.mkdir(tmp.path("d"));
    EXPECT_TRUE(std::filesystem::is_directory(tmp.at("d")));
    tmp.file("d/f", "abc");
    fs.rename(tmp.path("d/f"), tmp.path("g"));
    EXPECT_TRUE(tmp.exists("g"));
    EXPECT_FALSE(tmp.exists("d/f"));
    fs.remove(tmp.path("d"));
    EXPECT_FALSE(tmp.exists("d"));
    kio::cPermissions ownerReadWrite;
    ownerReadWrite.setPermission(24);
    fs.setPermissions(tmp.path("g"), ownerReadWrite, true);
    EXPECT_EQ(fs.fileInfo(tmp.path("g")).permissions(true).permission(), 24u);
    if (fs.supportsSymLinks()) {
        fs.createSymLink(tmp.path("g"), tmp.path("l"));
        EXPECT_TRUE(fs.fileInfo(tmp.path("l")).isSymLink());
    }
    EXPECT_EQ(str(fs.cwd().path()), str(kio::cPath().path()));
}

TEST_F(cFsTest, OpensFilesOfThisFileSystem) {
    {
        kio::cFile out = fs.fileOpenWrite(tmp.path("f"), kio::CreateUpdate, kio::WriteTruncate);
        EXPECT_EQ(&out.fs(), &fs);
        EXPECT_EQ(out.write("hello", 5), 5u);
        out.close();
    }
    kio::cFile in = fs.fileOpenRead(tmp.path("f"));
    char buffer[8] = {};
    EXPECT_EQ(in.read(buffer, sizeof buffer), 5u);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_THROW((void)fs.fileOpenRead(tmp.path("none")), kstd::cRuntimeException);
}

// kio::cFileInfo and kio::cPermissions: the name split of a path, the static editing of path
// texts, the permission bits, and the queries on real files, links and directories.
#include "kov_core/io/cfileinfo.h"

#include "fstesthelpers.h"
#include "kov_core/io/cfs.h"
#include "kov_core/io/cpath.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/casciistring.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using kovtest::str;
using kucs::cString;

TEST(cFileInfoTest, SplitsThePathIntoDirectoryBaseNameAndExtension) {
    const struct {
        const char* path;
        const char* dir;
        const char* base;
        const char* extension;
    } cases[] = {
        {"C:/d/x.tar.gz", "C:/d/", "x", ".tar.gz"}, // the first dot starts the extension
        {"x", "./", "x", ""},
        {"d/.profile", "d/", "", ".profile"},
        {"/a.b/c", "/a.b/", "c", ""}, // dots of the directory do not count
        {"d/", "d/", "", ""},
        {"a/..", "a/../", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const kio::cFileInfo info{cString(c.path)};
        EXPECT_EQ(str(info.fullPath()), c.path);
        EXPECT_EQ(str(info.path()), c.dir);
        EXPECT_EQ(str(info.pathComponent()), c.dir);
        EXPECT_EQ(str(info.fileBaseName()), c.base);
        EXPECT_EQ(str(info.fileExtension()), c.extension);
        EXPECT_EQ(str(info.fileName()), std::string(c.base) + c.extension);
    }
    EXPECT_TRUE(kio::cFileInfo(cString("C:/d/x.tar.gz")).toPath() ==
                kio::cPath(cString("C:/d/"), true));
}

TEST(cFileInfoTest, BuildsAbsoluteAndRelativeFullPaths) {
    const std::string cwd = std::filesystem::current_path().string();
    const kio::cFileInfo relative(kstd::cAsciiString("sub/../x.txt"));
    EXPECT_EQ(str(relative.fullAbsolutePath()), (cwd == "/" ? std::string() : cwd) + "/x.txt");

    const kio::cFileInfo absolute{cString("/a/b/c/x.txt")};
    EXPECT_EQ(str(absolute.fullAbsolutePath()), "/a/b/c/x.txt");
    EXPECT_EQ(str(absolute.fullRelativePath(kio::cPath(cString("/a/x/"), true))), "../b/c/x.txt");
}

TEST(cFileInfoTest, EditsPathTextsPerTable) {
    enum class Op { Name, NameAsDir, FilePath, Prefix, Suffix, Extension };
    const struct {
        Op op;
        const char* path;
        const char* argument;
        const char* expected;
    } cases[] = {
        {Op::Name, "d/x.txt", "y.bin", "d/y.bin"},
        {Op::NameAsDir, "d/x.txt", "y.bin", "d/x.txt/y.bin"},
        {Op::Name, "x.txt", "y", "y"},
        {Op::NameAsDir, "d\\", "y", "d\\y"},
        {Op::NameAsDir, "", "y", "y"},
        {Op::FilePath, "d/x.txt", "e", "e/x.txt"},
        {Op::FilePath, "d/x.txt", "e/", "e/x.txt"},
        {Op::FilePath, "x.txt", "", "x.txt"},
        {Op::Prefix, "d/x.txt", "lib", "d/libx.txt"},
        {Op::Prefix, "d/libx.txt", "lib", "d/libx.txt"},
        {Op::Suffix, "d/x.txt", "_1", "d/x_1.txt"},
        {Op::Suffix, "d/x_1.txt", "_1", "d/x_1.txt"},
        {Op::Suffix, "x", "_1", "x_1"},
        {Op::Suffix, "_1", "_1", "_1"},
        {Op::Extension, "d/x.tar.gz", ".zip", "d/x.zip"},
        {Op::Extension, "d/x", ".zip", "d/x.zip"},
        {Op::Extension, "a.b/x", ".so", "a.b/x.so"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " with " + c.argument);
        cString path(c.path);
        const cString argument(c.argument);
        switch (c.op) {
        case Op::Name:
            kio::cFileInfo::setFileName(path, argument, false);
            break;
        case Op::NameAsDir:
            kio::cFileInfo::setFileName(path, argument, true);
            break;
        case Op::FilePath:
            kio::cFileInfo::setFilePath(path, argument);
            break;
        case Op::Prefix:
            kio::cFileInfo::setFileNamePrefix(path, argument);
            break;
        case Op::Suffix:
            kio::cFileInfo::setFileNameSuffix(path, argument);
            break;
        case Op::Extension:
            kio::cFileInfo::setFileNameExtension(path, argument);
            break;
        }
        EXPECT_EQ(str(path), c.expected);
    }
}

TEST(cPermissionsTest, ReadsTheBitGroups) {
    const struct {
        std::uint64_t word;
        bool readable, writeable, executable, archive;
    } cases[] = {
        {24, true, true, false, false}, // bits 3 and 4
        {0, false, false, false, false},
        {std::uint64_t(1) << 6, true, false, false, false},
        {std::uint64_t(1) << 10, false, true, false, false},
        {std::uint64_t(1) << 11, false, false, true, false},
        {std::uint64_t(1) << 12, false, false, false, true},
        {0x7, false, false, false, false}, // bits below the groups mean nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        kio::cPermissions p;
        p.setPermission(c.word);
        EXPECT_EQ(p.permission(), c.word);
        EXPECT_EQ(p.isReadable(), c.readable);
        EXPECT_EQ(p.isWriteable(), c.writeable);
        EXPECT_EQ(p.isExecutable(), c.executable);
        EXPECT_EQ(p.isArchive(), c.archive);
    }
}

class cFileInfoDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmp.file("file.txt", "hello");
        tmp.dir("dir");
        tmp.link(tmp.at("file.txt"), "link");
        tmp.link(tmp.at("missing"), "dead");
    }
    [[nodiscard]] kio::cFileInfo info(const char* name) const {
        return kio::cFileInfo(tmp.path(name), fs);
    }

    kovtest::cTempFolder tmp;
    const kio::cFs& fs = kpi::system().fileSystem;
};

TEST_F(cFileInfoDiskTest, AnswersTypeAndExistenceOfEntries) {
    const kio::cFileInfo file = info("file.txt");
    EXPECT_TRUE(file.exists(true, nullptr, kio::cFileInfoFlags::LastWrite));
    EXPECT_TRUE(file.isFile(true));
    EXPECT_FALSE(file.isDir(true));
    EXPECT_FALSE(file.isSymLink());
    EXPECT_FALSE(file.isDeadSymLink());
    EXPECT_EQ(file.size(true), 5u);
    EXPECT_FALSE(file.isHidden());

    const kio::cFileInfo dir = info("dir");
    EXPECT_TRUE(dir.isDir(true));
    EXPECT_FALSE(dir.isFile(true));

    const kio::cFileInfo link = info("link");
    EXPECT_TRUE(link.isSymLink());
    EXPECT_TRUE(link.isFile(true));
    EXPECT_FALSE(link.isDeadSymLink());
    EXPECT_EQ(str(link.readLink()), tmp.at("file.txt"));

    const kio::cFileInfo dead = info("dead");
    EXPECT_TRUE(dead.isSymLink());
    EXPECT_TRUE(dead.isDeadSymLink());
    EXPECT_FALSE(dead.exists(true, nullptr, kio::cFileInfoFlags::LastWrite));

    EXPECT_FALSE(info("missing").exists(false, nullptr, kio::cFileInfoFlags::LastWrite));
}

TEST_F(cFileInfoDiskTest, CopiesShareTheImplementationAndStayUsable) {
    kio::cFileInfo copy = info("dir");
    const kio::cFileInfo original = info("file.txt");
    copy = original;
    EXPECT_EQ(str(copy.fullPath()), tmp.at("file.txt"));
    EXPECT_TRUE(copy.isFile(true));
    kio::cFileInfo other = info("dir");
    other.swap(copy);
    EXPECT_TRUE(other.isFile(true));
    EXPECT_TRUE(copy.isDir(true));
}

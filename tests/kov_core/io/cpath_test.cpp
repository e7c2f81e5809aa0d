// kio::cPath: parsing and normalization, joining, relative forms, component access, the
// directory-part rules and the directory test and creation on real folders.
#include "kov_core/io/cpath.h"

#include "fstesthelpers.h"
#include "kov_core/io/cfs.h"
#include "kov_core/pi/csystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using kovtest::str;
using kucs::cString;

namespace {

struct NormalizationCase {
    const char* text;
    const char* expected;
    bool underrun;
};

const NormalizationCase normalizationCases[] = {
    {"a/./b/", "a/b/", false},
    {"a/b/../c/", "a/c/", false},
    {"a/../", "./", false},
    {"../x/", "../x/", true},
    {"../../x/", "../../x/", true},
    {"a/b/../../../c/", "../c/", true},
    {"./", "./", false},
    {"", "./", false},
    {"//a//b/", "/a/b/", false},
    {"/a/b", "/a/b/", false},
    {"a\\b\\", "a/b/", false},
    // ".." at the root stays at the root; the rest of the path is kept.
    {"/a/../../b/", "/b/", false},
    {"/../../", "/", false},
    // A dot that ends a name is part of the name.
    {"a./b/", "a./b/", false},
    {"a../b/", "a../b/", false},
    {"x/.../y/", "x/.../y/", false},
    {"/a/.b/./c/", "/a/.b/c/", false},
};

} // namespace

TEST(cPathTest, NormalizesPerTable) {
    for (const NormalizationCase& c : normalizationCases) {
        SCOPED_TRACE(c.text);
        const kio::cPath plain(cString(c.text), true);
        EXPECT_EQ(str(plain.path()), c.expected);
        EXPECT_EQ(plain.driveLetter(), 0);
        // An underrun shows as a lost drive letter.
        const kio::cPath withDrive(cString((std::string("C:") + c.text).c_str()), true);
        EXPECT_EQ(withDrive.driveLetter(), c.underrun ? 0 : 'C');
    }
}

TEST(cPathTest, ParsesDriveLettersApartFromTheText) {
    const kio::cPath p(cString("C:/x/../y"), true);
    EXPECT_EQ(p.driveLetter(), 'C');
    EXPECT_EQ(str(p.path()), "C:/y/");
    EXPECT_TRUE(p.isAbsolute());
    EXPECT_TRUE(p == kio::cPath(cString("c:\\x\\..\\y"), true));

    const kio::cPath relativeWithDrive(cString("d:x"), true);
    EXPECT_EQ(relativeWithDrive.driveLetter(), 'D');
    EXPECT_EQ(str(relativeWithDrive.path()), "x/") << "only absolute paths show the drive";

    const kio::cPath raw(cString("/a/./b"), false);
    EXPECT_EQ(str(raw.path()), "/a/./b/");
}

TEST(cPathTest, ClassifiesTextsAsRelativeOrAbsolute) {
    const struct {
        const char* text;
        bool relative;
    } cases[] = {{"", true},    {"a/b", true},  {"./", true},  {"/", false}, {"/a", false},
                 {"C:", false}, {"z:a", false}, {"1:/", true}, {"\\a", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kio::cPath::isRelative(cString(c.text)), c.relative);
        EXPECT_EQ(kio::cPath::isAbsolute(cString(c.text)), !c.relative);
    }
}

TEST(cPathTest, CdAppendsWithoutNormalizingUntilFixup) {
    kio::cPath p(cString("/a/"), true);
    p.cd(cString("sub"));
    EXPECT_EQ(str(p.path()), "/a/sub/");
    p.cd(cString(""));
    EXPECT_EQ(str(p.path()), "/a/sub/");

    kio::cPath up(cString("/a/"), true);
    up.cd(cString(".."));
    EXPECT_EQ(str(up.path()), "/a/../");
    up.fixup();
    EXPECT_EQ(str(up.path()), "/");

    kio::cPath absolute(cString("/a/"), true);
    absolute.cd(kio::cPath(cString("/z/./y"), false));
    EXPECT_EQ(str(absolute.path()), "/z/y/") << "an absolute sub replaces the path";

    kio::cPath relative(cString("x/"), true);
    relative.cd(cString("../../y/"));
    relative.fixup();
    EXPECT_EQ(str(relative.path()), "../y/");
}

TEST(cPathTest, SplitsIntoPartsAtSlashes) {
    const kio::cPath p(cString("C:/a/b/"), true);
    const struct {
        unsigned int n;
        const char* parts;
        const char* part;
    } cases[] = {{0, "C:/", "a"}, {1, "C:/a/", "b"}, {2, "C:/a/b/", ""}, {3, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(str(p.getParts(c.n)), c.parts);
        EXPECT_EQ(str(p.getPart(c.n)), c.part);
    }
}

TEST(cPathTest, MakeRelativePerTable) {
    const struct {
        const char* path;
        const char* base;
        const char* expected;
    } cases[] = {
        {"/a/b/c/", "/a/x/", "../b/c/"},
        {"/a/b/c/", "/a/b/c/", "./"},
        {"/a/", "/a/b/c/", "../../"},
        {"/", "/a/", "../"},
        {"/a/b/", "/", "a/b/"},
        {"/a/B/", "/a/b/", "../B/"}, // components compare case-sensitively
        {"x/y/", "/a/", "x/y/"},     // a relative path stays
        {"/x/y/", "a/", "/x/y/"},    // so does any path against a relative base
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " against " + c.base);
        kio::cPath p(cString(c.path), true);
        p.makeRelative(kio::cPath(cString(c.base), true));
        EXPECT_EQ(str(p.path()), c.expected);
    }

    kio::cPath withDrive(cString("C:/a/b/"), true);
    withDrive.makeRelative(kio::cPath(cString("D:/a/"), true));
    EXPECT_EQ(withDrive.driveLetter(), 'C') << "the drive letter is neither compared nor changed";
    EXPECT_EQ(str(withDrive.path()), "b/");
}

TEST(cPathTest, MakeAbsoluteResolvesAgainstTheBase) {
    kio::cPath p(cString("../x/"), true);
    p.makeAbsolute(kio::cPath(cString("/a/b/"), true));
    EXPECT_EQ(str(p.path()), "/a/x/");

    kio::cPath absolute(cString("/q/"), true);
    absolute.makeAbsolute(kio::cPath(cString("/a/"), true));
    EXPECT_EQ(str(absolute.path()), "/q/");

    kio::cPath fromCwd(cString("x/"), true);
    fromCwd.makeAbsolute(kio::cPath());
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(str(fromCwd.path()), (cwd == "/" ? std::string() : cwd) + "/x/");
}

TEST(cPathTest, RelativeToResolvesFileNames) {
    const kio::cPath base(cString("/a/"), true);
    EXPECT_EQ(str(base.relativeTo(cString("sub/f.txt"))), "/a/sub/f.txt");
    EXPECT_EQ(str(base.relativeTo(cString("/z/f.txt"))), "/z/f.txt");
    EXPECT_EQ(str(base.relativeTo(cString("f.txt"))), "/a/f.txt");
    EXPECT_EQ(str(kio::cPath(cString("/a/b/"), true).relativeTo(cString("../f"))), "/a/f");

    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(str(kio::cPath(cString("x"), true).relativeTo(cString("f"))),
              (cwd == "/" ? std::string() : cwd) + "/x/f")
        << "a relative result is made absolute against the current directory";
}

TEST(cPathTest, ComparesNormalizedTextsAndDriveLetters) {
    EXPECT_TRUE(kio::cPath(cString("/a/./b/"), false) == kio::cPath(cString("/a/b/"), false));
    EXPECT_FALSE(kio::cPath(cString("C:/a/"), true) == kio::cPath(cString("D:/a/"), true));
    EXPECT_TRUE(kio::cPath(cString("C:/a/"), true) != kio::cPath(cString("/a/"), true));
    EXPECT_FALSE(kio::cPath(cString("/a/"), true) == kio::cPath(cString("/A/"), true));
}

TEST(cPathTest, DirectoryPartLengthPerTable) {
    const struct {
        const char* text;
        unsigned int length;
        const char* stored;
    } cases[] = {
        {"a/b.txt", 2, "a/"},  {"b.txt", 0, "./"},      {"C:b.txt", 2, "C:/"}, {"a/..", 4, "a/../"},
        {".", 1, "./"},        {".profile", 0, "./"},   {"a\\b", 2, "a\\"},    {"", 0, "./"},
        {"/x/y/", 5, "/x/y/"}, {"d/x.tar.gz", 2, "d/"}, {"1:b", 0, "./"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kio::cPath::pathComponentLength(cString(c.text)), c.length);
        cString out("old");
        kio::cPath::storePathComponent(cString(c.text), out);
        EXPECT_EQ(str(out), c.stored);
    }
}

TEST(cPathTest, FastFixupCollapsesSeparatorRunsIntoOneBackslash) {
    kstd::tArray<unsigned short> buffer;
    buffer.append(static_cast<unsigned short>('z'));
    cString out("pre:");
    const unsigned short* units = kio::cPath::fastFixupWin32(cString("//a//b//"), buffer, &out);
    const unsigned short expected[] = {'\\', 'a', '\\', 'b', '\\', 0};
    ASSERT_EQ(buffer.length(), 6u);
    for (unsigned int i = 0; i < 6; ++i)
        EXPECT_EQ(units[i], expected[i]) << i;
    EXPECT_EQ(str(out), "pre:\\a\\b\\");

    cString wide;
    wide.append(0x1F600u);
    units = kio::cPath::fastFixupWin32(wide, buffer, nullptr);
    EXPECT_EQ(units[0], 0xF600) << "code points are cut to 16 bits";
    EXPECT_EQ(units[1], 0);
}

TEST(cPathTest, OsPathUsesThePlatformDelimiter) {
    const kio::cPath p(cString("/a/b"), true);
    EXPECT_EQ(str(p.osPath()), "/a/b/");
}

TEST(cPathTest, DefaultIsTheCurrentDirectory) {
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(str(kio::cPath().path()), cwd == "/" ? cwd : cwd + "/");
}

TEST(cPathTest, CreatesAndFindsDirectoriesOnDisk) {
    kovtest::cTempFolder tmp;
    tmp.file("f");
    const kio::cPath nested(tmp.path("x/y/z"), true);
    EXPECT_FALSE(nested.exists(nullptr));
    nested.mkdir(nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(tmp.at("x/y/z")));
    EXPECT_TRUE(nested.exists(nullptr));
    EXPECT_TRUE(nested.exists(&kpi::system().fileSystem));
    EXPECT_FALSE(kio::cPath(tmp.path("f"), true).exists(nullptr)) << "a file is no directory";
}

// The file-system access component "FileOps": its slots, called by name as scripts and
// remote callers call them: folder listings by kind mask, whole-file loads and saves, and the
// path operations.
#include "../kov_core/io/iotesthelpers.h"
#include "../servicehost/servicetesthelpers.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/tconstarrayref.h"
#include "mod_fileaccess/ccomponent.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using tBytes = kfileops::cComponent::tBytes;
using kovtest::readFile;
using kovtest::writeFile;

kucs::cString ucs(const std::string& s) { return kucs::cString(s.c_str()); }

std::string text(const kucs::cString& s) { return s.ascii('?').c_str(); }

tBytes bytesOf(const std::string& s) {
    tBytes bytes;
    if (!s.empty())
        bytes.append(s.data(), static_cast<unsigned int>(s.size()));
    return bytes;
}

std::string stringOf(const tBytes& bytes) {
    return bytes.empty() ? std::string() : std::string(bytes.data(), bytes.length());
}

/// The entries of a getFileList result as "name flags", sorted (the listing's order is the
/// folder's); "<no context>" when the result holds no context "unknown".
std::vector<std::string> entries(const tBytes& result, const std::string& folder) {
    std::vector<std::string> out;
    ksa::cDeserializeBinary d(kstd::tConstArrayRef<char>(result, 0));
    ksa::cContext list(d.getContext("unknown"));
    while (!d.eoc()) {
        kucs::cString path;
        std::int64_t flags = 0;
        d.load(path);
        d.load(flags);
        std::string name = text(path);
        if (name.rfind(folder + "/", 0) == 0)
            name.erase(0, folder.size() + 1);
        out.push_back(name + " " + std::to_string(flags));
    }
    list.release();
    std::sort(out.begin(), out.end());
    return out;
}

/// FileOps on a headless application, called by name; a fresh folder.
class cFileOpsTest : public ::testing::Test {
protected:
    /// Calls the slot name by name with args, the result last.
    template <class R, class... A> R call(const char* name, A&... args) {
        ksa::cReferenceFrame frame;
        (frame.addRef(args, true, true), ...);
        R result{};
        frame.addRef(result, true, false);
        files.invokeIndirectSlot(name, frame);
        return result;
    }
    tBytes list(const std::string& folder, std::int64_t mask) {
        const kucs::cString path = ucs(folder);
        tBytes result = bytesOf("old content");
        call<piVoid, const kucs::cString, tBytes, std::int64_t>("getFileList", path, result, mask);
        return result;
    }
    tBytes load(const std::string& file) {
        const kucs::cString path = ucs(file);
        tBytes data = bytesOf("old content");
        call<piVoid, const kucs::cString, tBytes>("loadFile", path, data);
        return data;
    }
    void save(const std::string& file, const std::string& content) {
        const kucs::cString path = ucs(file);
        tBytes data = bytesOf(content);
        call<piVoid, const kucs::cString, tBytes>("saveFile", path, data);
    }
    template <class R> R onPath(const char* slot, const std::string& path) {
        const kucs::cString value = ucs(path);
        return call<R, const kucs::cString>(slot, value);
    }

    kovtest::cServiceTestApp app;
    kfileops::cComponent& files = app.add<kfileops::cComponent>();
    kovtest::cTempDir dir;
};

} // namespace

TEST_F(cFileOpsTest, IsALocalComponentWithNineSlots) {
    EXPECT_EQ(std::string(files.info().name().c_str()), "BasicFileOpsAccess");
    EXPECT_EQ(std::string(files.info().description().c_str()), "Basic filesystem operations.");
    EXPECT_TRUE(files.explicitLocal());
    for (const char* slot : {"getFileList", "loadFile", "saveFile", "getFileName",
                             "getFileBaseName", "getFilePath", "getFileExt", "isFile", "isDir"}) {
        SCOPED_TRACE(slot);
        EXPECT_NE(files.tryFindSlot(slot), nullptr);
    }
}

TEST_F(cFileOpsTest, TheMaskSelectsTheKindsListed) {
    const std::string root = dir.root();
    writeFile(dir.path("a.txt"), "a");
    writeFile(dir.path(".hidden"), "h");
    std::filesystem::create_directory(dir.path("sub"));
    std::filesystem::create_directory(dir.path(".hiddendir"));
    std::filesystem::create_symlink("a.txt", dir.path("link"));
    std::filesystem::create_symlink("sub", dir.path("dirlink"));
    std::filesystem::create_symlink("nowhere", dir.path("dead"));
    ASSERT_EQ(::mkfifo(dir.path("pipe").c_str(), 0600), 0);
    struct cCase {
        std::int64_t mask;
        std::vector<std::string> expected;
    };
    const cCase cases[] = {
        // Only entries of kind 0 that are not hidden.
        {0, {"pipe 0"}},
        {2, {"a.txt 2", "link 2", "pipe 0"}},
        {6, {"a.txt 2", "dirlink 4", "link 2", "pipe 0", "sub 4"}},
        {8, {"dead 8", "pipe 0"}},
        {22, {".hidden 18", ".hiddendir 20", "a.txt 2", "dirlink 4", "link 2", "pipe 0", "sub 4"}},
        {30,
         {".hidden 18", ".hiddendir 20", "a.txt 2", "dead 8", "dirlink 4", "link 2", "pipe 0",
          "sub 4"}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(entries(list(root, c.mask), root), c.expected);
    }
}

TEST_F(cFileOpsTest, AnEmptyFolderGivesAnEmptyContext) {
    const tBytes result = list(dir.root(), 30);
    EXPECT_TRUE(entries(result, dir.root()).empty());
    EXPECT_FALSE(result.empty());
}

TEST_F(cFileOpsTest, AFolderThatCannotBeListedFailsAndKeepsTheResult) {
    const kucs::cString path = ucs(dir.path("missing"));
    tBytes result = bytesOf("kept");
    std::int64_t mask = 6;
    EXPECT_THROW((call<piVoid, const kucs::cString, tBytes, std::int64_t>("getFileList", path,
                                                                          result, mask)),
                 kstd::cAbstractException);
    EXPECT_EQ(stringOf(result), "kept");
}

TEST_F(cFileOpsTest, LoadGivesExactlyTheFilesBytes) {
    const std::string binary("\0\x01\xFFz\r\n", 6);
    writeFile(dir.path("data.bin"), binary);
    writeFile(dir.path("empty.bin"), "");
    EXPECT_EQ(stringOf(load(dir.path("data.bin"))), binary);
    const tBytes empty = load(dir.path("empty.bin"));
    EXPECT_EQ(empty.length(), 0u);
}

TEST_F(cFileOpsTest, LoadFailuresLeaveTheDataAlone) {
    for (const std::string& file : {dir.path("missing.bin"), std::string()}) {
        SCOPED_TRACE(file);
        const kucs::cString path = ucs(file);
        tBytes data = bytesOf("kept");
        try {
            call<piVoid, const kucs::cString, tBytes>("loadFile", path, data);
            FAIL() << "no error";
        } catch (const kstd::cAbstractException& e) {
            if (file.empty()) {
                EXPECT_NE(kovtest::chainText(e).find("Unable to open file of empty name!"),
                          std::string::npos)
                    << kovtest::chainText(e);
            }
        }
        EXPECT_EQ(stringOf(data), "kept");
    }
}

TEST_F(cFileOpsTest, SaveLeavesExactlyTheDatasLength) {
    const std::string file = dir.path("out.bin");
    save(file, "a much longer first content");
    save(file, "short");
    EXPECT_EQ(readFile(file), "short");
    save(file, "");
    EXPECT_EQ(readFile(file), "");
    // The file keeps its permission bits.
    ::chmod(file.c_str(), 0640);
    save(file, "again");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(cFileOpsTest, AFailedSaveLeavesTheOldFile) {
    const std::string file = dir.path("keep.bin");
    save(file, "old");
    // Into a missing folder, and onto a folder: both fail; the old file is untouched.
    EXPECT_THROW(save(dir.path("no/such/file"), "new"), kstd::cAbstractException);
    std::filesystem::create_directory(dir.path("folder"));
    EXPECT_THROW(save(dir.path("folder"), "new"), kstd::cAbstractException);
    EXPECT_THROW(save("", "new"), kstd::cAbstractException);
    EXPECT_EQ(readFile(file), "old");
}

TEST_F(cFileOpsTest, PathOperationsSplitTheText) {
    struct cCase {
        const char* path;
        const char* name;
        const char* base;
        const char* folder;
        const char* extension;
    };
    const cCase cases[] = {
        {"/a/b/c.tar.gz", "c.tar.gz", "c", "/a/b/", ".tar.gz"},
        {"rel/file", "file", "file", "rel/", ""},
        {"plain.txt", "plain.txt", "plain", "./", ".txt"},
        {"/a/b/.hidden", ".hidden", "", "/a/b/", ".hidden"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(text(onPath<kucs::cString>("getFileName", c.path)), c.name);
        EXPECT_EQ(text(onPath<kucs::cString>("getFileBaseName", c.path)), c.base);
        EXPECT_EQ(text(onPath<kucs::cString>("getFilePath", c.path)), c.folder);
        EXPECT_EQ(text(onPath<kucs::cString>("getFileExt", c.path)), c.extension);
    }
}

TEST_F(cFileOpsTest, FileAndFolderTestsFollowLinks) {
    writeFile(dir.path("f"), "x");
    std::filesystem::create_directory(dir.path("d"));
    std::filesystem::create_symlink("f", dir.path("lf"));
    std::filesystem::create_symlink("d", dir.path("ld"));
    struct cCase {
        const char* name;
        bool file;
        bool folder;
    };
    const cCase cases[] = {
        {"f", true, false}, {"d", false, true}, {"lf", true, false}, {"ld", false, true}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(onPath<bool>("isFile", dir.path(c.name)), c.file);
        EXPECT_EQ(onPath<bool>("isDir", dir.path(c.name)), c.folder);
    }
}

// kio::cAtomicSave on real files: the target's mode, links planted beside the target, targets
// the user may not write, folders, failures and saves running at the same time.
#include "../exceptiontext.h"
#include "iotesthelpers.h"
#include "kov_core/io/catomicsave.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class cAtomicSaveTest : public ::testing::Test {
protected:
    static void put(const std::string& file, const std::string& content) {
        kovtest::writeFile(file, content);
    }
    static std::string get(const std::string& file) { return kovtest::readFile(file); }
    static unsigned int mode(const std::string& file) {
        struct stat st {};
        EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
        return st.st_mode & 07777;
    }
    static void save(const std::string& target, const std::string& content) {
        kio::cAtomicSave s(kucs::cString(target.c_str()));
        s.write(content.data(), content.size());
        s.commit();
    }
    /// The names in the folder.
    [[nodiscard]] std::set<std::string> names() const {
        std::set<std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(dir.root()))
            all.insert(entry.path().filename().string());
        return all;
    }
    /// The system's error code of the save's failure (0 when it is no system error).
    static int refusal(const std::string& target) {
        try {
            save(target, "new");
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), "Unable to write to file \"" + target + "\"!");
            const auto* cause = dynamic_cast<const kstd::cOSErrorException*>(e.history());
            return cause == nullptr ? 0 : cause->osErrorCode();
        }
        ADD_FAILURE() << "no exception";
        return 0;
    }

    kovtest::cTempDir dir;
};

} // namespace

TEST_F(cAtomicSaveTest, KeepsTheTargetsModeAndGivesNewFilesTheUmasksMode) {
    const std::string target = dir.path("t.bin");
    const unsigned int modes[] = {0600, 0640, 0755};
    for (const unsigned int m : modes) {
        SCOPED_TRACE(m);
        put(target, "old");
        ::chmod(target.c_str(), m);
        save(target, "new content");
        EXPECT_EQ(get(target), "new content");
        EXPECT_EQ(mode(target), m);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    save(dir.path("new.bin"), "x");
    EXPECT_EQ(mode(dir.path("new.bin")), 0666u & ~mask);
    EXPECT_EQ(names(), (std::set<std::string>{"new.bin", "t.bin"}));
}

TEST_F(cAtomicSaveTest, NeverWritesThroughALinkBesideTheTarget) {
    const std::string target = dir.path("t.hex");
    const std::string victim = dir.path("victim");
    put(target, "old");
    put(victim, "victim");
    // The old fixed temporary name and names of the new pattern for this process.
    const std::string pid = std::to_string(::getpid());
    const std::vector<std::string> planted = {
        "t.hex.kovsave~", "t.hex.tmp-" + pid + "-1", "t.hex.tmp-" + pid + "-0", "t.hex.tmp-",
        "t.hex~"};
    for (const std::string& link : planted)
        ASSERT_EQ(::symlink(victim.c_str(), dir.path(link).c_str()), 0) << link;
    for (int i = 0; i < 20; ++i)
        save(target, "new " + std::to_string(i));
    EXPECT_EQ(get(target), "new 19");
    EXPECT_EQ(get(victim), "victim");
    for (const std::string& link : planted)
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path(link))) << link;
    EXPECT_EQ(names().size(), planted.size() + 2);
}

TEST_F(cAtomicSaveTest, FollowsALinkAtTheTargetItself) {
    put(dir.path("real"), "old");
    ::chmod(dir.path("real").c_str(), 0600);
    ASSERT_EQ(::symlink("real", dir.path("link").c_str()), 0);
    save(dir.path("link"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path("link")));
    EXPECT_EQ(get(dir.path("real")), "new");
    EXPECT_EQ(mode(dir.path("real")), 0600u);
}

// The superuser passes every permission check of the system; for it a file without any write
// bit is the read-only file, refused as the system refuses other users.
TEST_F(cAtomicSaveTest, RefusesATargetTheUserMayNotWrite) {
    const std::string target = dir.path("ro.csv");
    const unsigned int readOnly[] = {0444, 0400, 0};
    for (const unsigned int m : readOnly) {
        SCOPED_TRACE(m);
        put(target, "old");
        ::chmod(target.c_str(), m);
        EXPECT_EQ(refusal(target), EACCES);
        ::chmod(target.c_str(), 0600);
        EXPECT_EQ(get(target), "old");
        EXPECT_EQ(names(), std::set<std::string>{"ro.csv"});
    }
}

TEST_F(cAtomicSaveTest, RefusesAFolderAndLeavesNoTemporaryFile) {
    std::filesystem::create_directory(dir.path("folder"));
    EXPECT_EQ(refusal(dir.path("folder")), EISDIR);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path("folder")));
    EXPECT_EQ(names(), std::set<std::string>{"folder"});
}

TEST_F(cAtomicSaveTest, AnUncommittedOrFailedSaveLeavesTheOldFile) {
    const std::string target = dir.path("keep.bin");
    put(target, "old content");
    {
        kio::cAtomicSave dropped(kucs::cString(target.c_str()));
        dropped.write("partial", 7);
    }
    EXPECT_EQ(get(target), "old content");
    EXPECT_EQ(names(), std::set<std::string>{"keep.bin"});

    // A failed write: cStoreToFileTest, which saves through this class.
    (void)refusal(dir.path("missing/x.bin"));
    EXPECT_EQ(names(), std::set<std::string>{"keep.bin"});
}

TEST_F(cAtomicSaveTest, SavesFromSeveralProcessesAtOnceEachLeaveACompleteFile) {
    const std::string target = dir.path("shared.bin");
    constexpr int cWriters = 4;
    constexpr int cRounds = 25;
    const auto content = [](int writer) { return std::string(200000, char('a' + writer)); };
    std::vector<pid_t> children;
    for (int w = 0; w < cWriters; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failures = 0;
            for (int r = 0; r < cRounds; ++r) {
                try {
                    save(target, content(w));
                } catch (const kstd::cRuntimeException&) {
                    ++failures;
                }
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string result = get(target);
    bool complete = false;
    for (int w = 0; w < cWriters; ++w)
        complete = complete || result == content(w);
    EXPECT_TRUE(complete) << result.size() << " bytes";
    EXPECT_EQ(names(), std::set<std::string>{"shared.bin"});
}

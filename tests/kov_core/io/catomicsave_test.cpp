// kio::cAtomicSave on real files: the target's mode and owner, links planted beside the target
// and at it, targets the user may not write, folders, failures, saves running at the same time
// and the temporary files of killed ones.
#include "../../support/childprocess.h"
#include "../exceptiontext.h"
#include "iotesthelpers.h"
#include "kov_core/io/catomicsave.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "../../support/filefaults.h"
#include "../../support/specialfiles.h"
#include "kov_core/sa/filereplace.h"
#include "kov_core/std/cconstcstringref.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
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

// A link in a sticky folder that all users may write to (such as /tmp) is followed only as
// the system's protected_symlinks rule follows it: when it is the saving user's or the
// folder owner's. Another user's link there may point at any file. Anywhere, a link is
// followed only to a file of the link's owner, and a dangling one only when it is the saving
// user's: else the save would replace (or create) a file that the link's owner never chose.
TEST_F(cAtomicSaveTest, LinksAreFollowedOnlyAsTheSystemWouldAndToTheirOwnersFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of another user need root";
    constexpr uid_t cOwn = 0;
    constexpr uid_t cOther = 65534;
    constexpr const char* cFollowed = nullptr;
    constexpr const char* cShared =
        "belongs to another user in a folder that all users may write to; it is not followed!";
    constexpr const char* cOwners =
        "and the file it leads to belong to different users; it is not followed!";
    struct cCase {
        const char* what;
        unsigned int folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        uid_t fileOwner;
        const char* link;     ///< the refusal of the link to the file, or cFollowed
        const char* dangling; ///< the refusal of the dangling link, or cFollowed
    };
    const cCase cases[] = {
        {"another user's link in a shared folder", 01777, cOwn, cOther, cOther, cShared, cShared},
        {"the own link in a shared folder", 01777, cOwn, cOwn, cOwn, cFollowed, cFollowed},
        {"the folder owner's link in a shared folder", 01777, cOther, cOther, cOther, cFollowed,
         cOwners},
        {"another user's link to their file, folder not sticky", 0777, cOwn, cOther, cOther,
         cFollowed, cOwners},
        {"another user's link to the own file, folder not sticky", 0777, cOwn, cOther, cOwn,
         cOwners, cOwners},
        {"the own link to another user's file, private folder", 0700, cOwn, cOwn, cOther, cOwners,
         cFollowed},
        {"another user's link, sticky folder not world-writable", 01775, cOwn, cOther, cOther,
         cFollowed, cOwners},
    };
    const std::string victim = dir.path("victim");
    const std::string fresh = dir.path("fresh");
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = dir.path("shared");
        std::filesystem::remove_all(folder);
        std::filesystem::remove(fresh);
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        put(victim, "victim");
        ::chmod(victim.c_str(), 0600);
        ASSERT_EQ(::chown(victim.c_str(), c.fileOwner, c.fileOwner), 0);
        // One link to a file only its owner and root may write, one dangling.
        const std::string link = folder + "/t.bin";
        const std::string dangling = folder + "/d.bin";
        ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
        ASSERT_EQ(::symlink(fresh.c_str(), dangling.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(::lchown(dangling.c_str(), c.linkOwner, c.linkOwner), 0);
        const struct {
            const std::string& target;
            const char* refusal;
        } saves[] = {{link, c.link}, {dangling, c.dangling}};
        for (const auto& one : saves) {
            if (one.refusal == cFollowed) {
                EXPECT_NO_THROW(save(one.target, "new")) << one.target;
                continue;
            }
            try {
                save(one.target, "new");
                ADD_FAILURE() << "no refusal of " << one.target;
            } catch (const kstd::cRuntimeException& e) {
                EXPECT_EQ(kovtest::exceptionText(e),
                          "Unable to write to file \"" + one.target + "\"!");
                ASSERT_NE(e.history(), nullptr);
                EXPECT_EQ(kovtest::exceptionText(*e.history()),
                          "The symbolic link \"" + one.target + "\" " + one.refusal);
            }
        }
        EXPECT_EQ(get(victim), c.link == cFollowed ? "new" : "victim");
        EXPECT_EQ(std::filesystem::exists(fresh), c.dangling == cFollowed);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_TRUE(std::filesystem::is_symlink(dangling));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                std::filesystem::directory_iterator()),
                  2);
    }
}

// The superuser saving another user's file leaves it that user's, as a careful editor does.
TEST_F(cAtomicSaveTest, TheSuperuserKeepsTheOwnerAndGroupOfTheFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "files of another user need root";
    const std::string target = dir.path("theirs.cfg");
    put(target, "old");
    ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    save(target, "new");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534U);
    EXPECT_EQ(st.st_gid, 65534U);
    EXPECT_EQ(mode(target), 0640U);
    EXPECT_EQ(get(target), "new");
    // A file of the own user stays so.
    save(dir.path("ours.cfg"), "x");
    ASSERT_EQ(::stat(dir.path("ours.cfg").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0U);
}

namespace {

/// A process that begins a save of target, writes part of it and waits until it is killed.
class cStalledWriter {
public:
    explicit cStalledWriter(const std::string& target) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        mPid = ::fork();
        if (mPid == 0) {
            ::close(ready[0]);
            kio::cAtomicSave save(kucs::cString(target.c_str()));
            save.write("partial", 7);
            (void)!::write(ready[1], "r", 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char c = 0;
        mReady = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~cStalledWriter() { kill(); }
    cStalledWriter(const cStalledWriter&) = delete;
    cStalledWriter& operator=(const cStalledWriter&) = delete;

    [[nodiscard]] bool ready() const { return mReady; }
    /// Sends signal and reaps the writer; its wait status.
    int end(int signal) {
        int status = 0;
        if (mPid <= 0)
            return status;
        ::kill(mPid, signal);
        ::waitpid(mPid, &status, 0);
        mPid = -1;
        return status;
    }
    /// kill -9, and reaped: its temporary file stays behind.
    void kill() {
        kovtest::killAndReap(mPid);
    }

private:
    pid_t mPid = -1;
    bool mReady = false;
};

} // namespace

// A writer killed in the middle (kill -9, a file size limit) leaves its temporary file; the
// next save of the target removes it, and never the file of a writer that still runs.
TEST_F(cAtomicSaveTest, TheNextSaveRemovesTheTemporariesOfDeadWriters) {
    const std::string target = dir.path("t.bin");
    put(target, "old");
    // Another file's temporary and a file that only looks like one stay.
    put(dir.path("other.bin.tmp-1-1-1"), "");
    put(dir.path("t.bin.tmp-x"), "");
    cStalledWriter dead(target);
    cStalledWriter live(target);
    ASSERT_TRUE(dead.ready() && live.ready());
    dead.kill();
    EXPECT_EQ(names().size(), 5U);
    save(target, "new");
    EXPECT_EQ(get(target), "new");
    std::set<std::string> left = names();
    EXPECT_EQ(left.size(), 4U);
    EXPECT_EQ(left.count("other.bin.tmp-1-1-1") + left.count("t.bin.tmp-x"), 2U);
    live.kill();
    save(target, "newer");
    EXPECT_EQ(names(), (std::set<std::string>{"other.bin.tmp-1-1-1", "t.bin", "t.bin.tmp-x"}));
}

// Ctrl+C, a kill or a closed terminal during a save: the writer ends by the signal as before,
// but its temporary file goes with it; the target keeps its old content.
TEST_F(cAtomicSaveTest, EndingSignalsRemoveTheTemporaryFile) {
    const std::string target = dir.path("t.bin");
    put(target, "old");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        cStalledWriter writer(target);
        ASSERT_TRUE(writer.ready());
        EXPECT_EQ(names().size(), 2U);
        const int status = writer.end(signal);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(names(), std::set<std::string>{"t.bin"});
        EXPECT_EQ(get(target), "old");
    }
}

namespace {

/// A process whose second thread begins saves of target one after the other (each dropped
/// uncommitted) while its first thread, which holds no signal back, waits for a signal; the
/// second thread tells the pipe ready once it has begun. Ends by what its first thread takes.
pid_t startSavingThreadProcess(const std::string& target, int ready) {
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    std::thread saver([&] {
        for (bool told = false;; told = true) {
            {
                kio::cAtomicSave save(kucs::cString(target.c_str()));
            }
            if (!told)
                (void)!::write(ready, "r", 1);
        }
    });
    saver.detach();
    for (;;)
        ::pause();
}

} // namespace

// An ending signal that another thread takes while a save creates its temporary file (the
// saving thread holds these signals back) still removes it: the file's name is known to the
// handler before the file is created. The signal comes at a different point of the loop of
// saves each time.
TEST_F(cAtomicSaveTest, AnEndingSignalTakenByAnotherThreadDuringTheCreationLeavesNoFile) {
    const std::string target = dir.path("t.bin");
    put(target, "old");
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = startSavingThreadProcess(target, ready[1]);
        ASSERT_GT(child, 0);
        ::close(ready[1]);
        char c = 0;
        EXPECT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::kill(child, round % 2 == 0 ? SIGTERM : SIGHUP);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << status;
        const std::set<std::string> left = names();
        ASSERT_EQ(left, std::set<std::string>{"t.bin"}) << "a temporary file stayed";
        EXPECT_EQ(get(target), "old");
    }
}

// A device node or a FIFO at the target, or behind a link, is no file to replace, and a link to
// another user's file is not followed: the save is refused and the entry stays as it was.
TEST_F(cAtomicSaveTest, RefusesDevicesFifosAndLinksToOtherUsersFiles) {
    const std::string target = dir.path("target");
    kovtest::expectSavesRefused(target, [&](const kovtest::cSpecialCase& c) {
        try {
            save(target, "new");
            ADD_FAILURE() << "no refusal";
        } catch (const kstd::cRuntimeException& e) {
            const std::string text = kovtest::historyText(e);
            EXPECT_NE(text.find("Unable to write to file \"" + target + "\"!"), std::string::npos)
                << text;
            EXPECT_NE(text.find(c.kind == kovtest::cSpecialKind::OtherUsersFile
                                    ? "and the file it leads to belong to different users"
                                    : "\" is not a regular file!"),
                      std::string::npos)
                << text;
        }
        EXPECT_EQ(names().size(), std::filesystem::exists(target + ".real") ? 2U : 1U);
    });
}

namespace {

/// What a save reported: "" for success, else the texts of its failure's chain.
template <class F> std::string reportOf(F save) {
    try {
        save();
    } catch (const kstd::cAbstractException& e) {
        kucs::cString text;
        e.createMessage(text, kucs::cString(" "), 1, nullptr);
        return kovtest::utf8(text);
    }
    return "";
}

} // namespace

// The common layer under every fault of the table: the atomic save itself, the whole-file
// replacement of the serializers' storeToFile and the opening of a log file.
TEST_F(cAtomicSaveTest, EveryFileFaultKeepsTheOldFileAndNamesTheTargetAndTheReason) {
    const std::string target = dir.path("saved.txt");
    const kucs::cString name(target.c_str());
    const auto isNew = [](const std::string& text) { return text == "new content"; };
    {
        SCOPED_TRACE("cAtomicSave");
        kovtest::runFaultTable(target, "old content", [&] {
            return reportOf([&] { save(target, "new content"); });
        }, isNew);
    }
    {
        SCOPED_TRACE("writeFileReplacing");
        const std::string bytes = "new content";
        kovtest::runFaultTable(target, "old content", [&] {
            return reportOf([&] {
                ksa::writeFileReplacing(
                    name, kstd::cConstCStringRef(bytes.data(),
                                                 static_cast<unsigned int>(bytes.size())));
            });
        }, isNew);
    }
    {
        SCOPED_TRACE("openLogFile");
        kovtest::runFaultTable(target, "old content", [&] {
            return reportOf([&] {
                const int fd = kio::openLogFile(name, true);
                EXPECT_EQ(::write(fd, "new content", 11), 11);
                ::close(fd);
            });
        }, isNew);
    }
}

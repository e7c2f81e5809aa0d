// The file watch on real files in a temporary folder, with the main work queue driven by
// hand. Modification times are set explicitly (utimensat), to the nanosecond.
#include "../manualmainqueue.h"
#include "iotesthelpers.h"
#include "kov_core/io/cfilewatch.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <sys/stat.h>

using kovtest::cCounter;
using kovtest::cManualMainQueue;

namespace {

/// A watched file in a temporary folder, the main queue driven by hand and a counter
/// connected to the watch's sigChanged.
class cFileWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        kovtest::writeFile(path, "first");
        setModified(cStart);
    }

    /// Sets the file's modification time to seconds and nanoseconds since 1970.
    void setModified(long seconds, long nanoseconds = 0) {
        timespec times[2] = {{0, UTIME_OMIT}, {seconds, nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
    }
    void listen(kio::cFileWatch& watch) { watch.sigChanged.connect(counter.slot(), 1); }

    static constexpr long cStart = 1000000000;
    kovtest::cTempDir dir;
    std::string path = dir.path("watched.txt");
    cManualMainQueue mainQueue;
    cCounter counter;
};

std::string workName(const std::string& shownPath) {
    return "File I/O change notifier (" + shownPath + ")";
}

} // namespace

TEST_F(cFileWatchTest, WatchThatIsNotStartedNeverEmits) {
    kio::cFileWatch watch(kucs::cString(path.c_str()));
    listen(watch);
    kpi::cWork* work = cManualMainQueue::find(workName(path));
    ASSERT_NE(work, nullptr);
    EXPECT_FALSE(work->isStarted());
    setModified(cStart + 10);
    cManualMainQueue::process();
    cManualMainQueue::process();
    EXPECT_EQ(counter.calls, 0u);
}

TEST_F(cFileWatchTest, StartedWatchReportsEachDifferentTimeOnce) {
    kio::cFileWatch watch(kucs::cString(path.c_str()));
    listen(watch);
    watch.start(0);
    struct Step {
        const char* what;
        std::string content; // empty: the content stays
        long times[2];       // modification times set one after the other; 0: none
        long nanoseconds;    // of the last time set
        unsigned int signals;
    };
    const Step steps[] = {
        {"nothing changed", "", {0, 0}, 0, 0},
        {"two changes between polls", "second", {cStart + 5, cStart + 9}, 0, 1},
        {"no change since the last poll", "", {0, 0}, 0, 1},
        {"touched without content change", "", {cStart + 20, 0}, 0, 2},
        {"time set back", "", {cStart - 100, 0}, 0, 3},
        {"same time written again", "", {cStart - 100, 0}, 0, 3},
        {"a change within the same second", "", {cStart - 100, 0}, 500, 4},
        {"a change a nanosecond later", "", {cStart - 100, 0}, 501, 5},
        {"other size, the time put back", "longer text", {cStart - 100, 0}, 501, 6},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (!step.content.empty())
            kovtest::writeFile(path, step.content);
        for (long t : step.times) {
            if (t != 0)
                setModified(t, step.nanoseconds);
        }
        cManualMainQueue::process();
        EXPECT_EQ(counter.calls, step.signals);
    }
}

TEST_F(cFileWatchTest, DirectPollEmitsAtOnceAndThePeriodicPollThenNothing) {
    kio::cFileWatch watch(kucs::cString(path.c_str()));
    listen(watch);
    watch.start(0);
    setModified(cStart + 1);
    watch.poll();
    EXPECT_EQ(counter.calls, 1u);
    cManualMainQueue::process();
    EXPECT_EQ(counter.calls, 1u);
}

TEST_F(cFileWatchTest, StoppedWatchReportsAChangeOnlyAfterItIsStartedAgain) {
    kio::cFileWatch watch(kucs::cString(path.c_str()));
    listen(watch);
    watch.start(0);
    watch.stop();
    setModified(cStart + 1);
    cManualMainQueue::process();
    EXPECT_EQ(counter.calls, 0u);
    watch.start(0);
    cManualMainQueue::process();
    EXPECT_EQ(counter.calls, 1u);
}

TEST_F(cFileWatchTest, StartPlansThePeriodicWorkWithTheInterval) {
    kio::cFileWatch watch(kucs::cString(path.c_str()));
    const kstd::cTime before;
    watch.start(500);
    kpi::cWork* work = cManualMainQueue::find(workName(path));
    ASSERT_NE(work, nullptr);
    EXPECT_TRUE(work->isStarted());
    EXPECT_EQ(work->type(), kpi::cWork::Periodic);
    EXPECT_EQ(work->interval(), 500u);
    EXPECT_GE(work->plannedTime().get(), before.get() + 500000u);
    listen(watch);
    setModified(cStart + 1);
    cManualMainQueue::process();
    EXPECT_EQ(counter.calls, 0u) << "the first poll comes one interval later";
}

TEST_F(cFileWatchTest, FailingListenerLeavesPollAndTheChangeCountsAsSeen) {
    kio::cFileWatch watch(kucs::cString(path.c_str()));
    listen(watch);
    counter.action = [] { kstd::cSTDExceptions::throwUnexpectedEndOfInput(); };
    setModified(cStart + 1);
    EXPECT_THROW(watch.poll(), kstd::cRuntimeException);
    counter.action = nullptr;
    watch.poll();
    EXPECT_EQ(counter.calls, 1u);
}

TEST_F(cFileWatchTest, WorkNameShowsCharactersOutsideAsciiAsQuestionMarks) {
    const std::string odd = dir.path("\xC3\xA4.txt"); // "ä.txt" in UTF-8
    kovtest::writeFile(odd, "x");
    const std::string folder = dir.path("");
    const std::u16string wide = std::u16string(folder.begin(), folder.end()) + u"\u00e4.txt";
    kio::cFileWatch watch(kucs::cString(wide.c_str()));
    EXPECT_EQ(cManualMainQueue::count(workName(dir.path("?.txt"))), 1u);
}

TEST_F(cFileWatchTest, DestroyedWatchLeavesTheQueue) {
    const std::string name = workName(path);
    {
        kio::cFileWatch watch(kucs::cString(path.c_str()));
        watch.start(0);
        ASSERT_EQ(cManualMainQueue::count(name), 1u);
    }
    EXPECT_EQ(cManualMainQueue::count(name), 0u);
    cManualMainQueue::process();
}

namespace {

/// The texts of the failures sigGone reported.
struct cGoneLog : krmi::cConnectable {
    piVoid slt(const kstd::cAbstractException& e) {
        texts.push_back(kovtest::messageOf(e));
        return {};
    }
    std::vector<std::string> texts;
};

} // namespace

// A deleted file is reported once, however often the watch polls; the file that comes back
// counts as changed, also with the stamp it had before.
TEST_F(cFileWatchTest, AFileThatGoesIsReportedOnceAndCountsAsChangedWhenBack) {
    kio::cFileWatch watch(kucs::cString(path.c_str()));
    listen(watch);
    cGoneLog gone;
    watch.sigGone.connect(krmi::slotCall(gone, &cGoneLog::slt), 1);
    watch.start(0);
    const std::string moved = dir.path("moved.txt");
    struct Step {
        const char* what;
        std::function<void()> change;
        std::size_t goneReports;
        unsigned int changes;
    };
    const Step steps[] = {
        {"deleted (moved away)", [&] { ASSERT_EQ(std::rename(path.c_str(), moved.c_str()), 0); },
         1, 0},
        {"still gone", [] {}, 1, 0},
        {"still gone, polled again", [] {}, 1, 0},
        {"back with the same stamp", [&] { ASSERT_EQ(std::rename(moved.c_str(), path.c_str()), 0); },
         1, 1},
        {"unchanged since", [] {}, 1, 1},
        {"deleted for good", [&] { ASSERT_EQ(std::remove(path.c_str()), 0); }, 2, 1},
        {"written anew", [&] { kovtest::writeFile(path, "third"); }, 2, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        cManualMainQueue::process();
        EXPECT_EQ(gone.texts.size(), step.goneReports);
        EXPECT_EQ(counter.calls, step.changes);
        EXPECT_EQ(watch.isGone(), step.goneReports > step.changes);
    }
    ASSERT_FALSE(gone.texts.empty());
    EXPECT_EQ(gone.texts[0], "Unable to get file information of \"" + path + "\"!");
}

TEST_F(cFileWatchTest, FileThatCannotBeOpenedThrowsTheOpenFailure) {
    const std::string missing = dir.path("missing.txt");
    try {
        kio::cFileWatch watch(kucs::cString(missing.c_str()));
        FAIL() << "watch made for a missing file";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::messageOf(e), "Unable to open file \"" + missing + "\"!");
        EXPECT_NE(e.history(), nullptr);
    }
    EXPECT_EQ(cManualMainQueue::count(workName(missing)), 0u);
}

// Thread objects: the state machine from start to finish, stop requests before and while
// run() runs, restarts, and an exception that leaves run(). Waits are joins (stop) or
// yields until a state is reached, never sleeps.
#include "kov_core/kp/cabstractrunnable.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cstdexceptions.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>

using kp::cAbstractRunnable;

namespace {

/// Counts its runs; run() returns at once.
class cCountingRunnable : public cAbstractRunnable {
public:
    ~cCountingRunnable() override { stop(); }
    std::atomic<int> runs{0};

protected:
    void run() override { ++runs; }
};

/// Loops until a stop is requested.
class cPollingRunnable : public cAbstractRunnable {
public:
    ~cPollingRunnable() override { stop(); }
    std::atomic<bool> entered{false};

protected:
    void run() override {
        entered = true;
        while (!isStopInProgress())
            std::this_thread::yield();
    }
};

/// Asks for its own stop from inside run().
class cSelfStoppingRunnable : public cAbstractRunnable {
public:
    ~cSelfStoppingRunnable() override { stop(); }

protected:
    void run() override { stop(); }
};

/// Throws what the test asks for.
class cThrowingRunnable : public cAbstractRunnable {
public:
    explicit cThrowingRunnable(int kind) : mKind(kind) {}
    ~cThrowingRunnable() override { stop(); }

protected:
    void run() override {
        if (mKind == 0)
            throw kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$Worker failed!", nullptr,
                                          0);
        throw std::runtime_error("plain failure");
    }

private:
    int mKind;
};

/// Collects everything written to it.
class cCaptureOut : public kpi::cAbstractOut {
public:
    void printChar(char c) override { text += c; }
    std::string text;
};

void waitForState(const cAbstractRunnable& r, cAbstractRunnable::State s) {
    while (r.state() != s)
        std::this_thread::yield();
}

} // namespace

TEST(cAbstractRunnableTest, StopWithoutStartOnlyMarksTheStop) {
    cCountingRunnable r;
    EXPECT_EQ(r.state(), cAbstractRunnable::NotStarted);
    EXPECT_FALSE(r.isActive());
    r.stop();
    EXPECT_EQ(r.state(), cAbstractRunnable::StopInProgress);
    EXPECT_TRUE(r.isActive());
    EXPECT_EQ(r.runs, 0);
}

TEST(cAbstractRunnableTest, RunThatReturnsFinishesAndCanBeStartedAgain) {
    cCountingRunnable r;
    r.start();
    waitForState(r, cAbstractRunnable::Finished);
    EXPECT_EQ(r.runs, 1);
    EXPECT_FALSE(r.isActive());
    // A stop after the thread has ended leaves it finished.
    r.stop();
    EXPECT_EQ(r.state(), cAbstractRunnable::Finished);

    r.start();
    r.stop();
    EXPECT_EQ(r.state(), cAbstractRunnable::Finished);
    EXPECT_EQ(r.runs, 2);
}

TEST(cAbstractRunnableTest, StopEndsARunThatPollsForIt) {
    cPollingRunnable r;
    r.start();
    while (!r.entered)
        std::this_thread::yield();
    EXPECT_TRUE(r.isRunning());
    EXPECT_TRUE(r.isActive());
    r.stop();
    EXPECT_EQ(r.state(), cAbstractRunnable::Finished);
    EXPECT_FALSE(r.isRunning());
}

TEST(cAbstractRunnableTest, StopRightAfterStartIsNotLost) {
    // The stop may come before the new thread has marked itself running; run() must still
    // see it, or stop() would wait forever.
    cPollingRunnable r;
    for (int i = 0; i < 200; ++i) {
        r.start();
        r.stop();
        ASSERT_EQ(r.state(), cAbstractRunnable::Finished) << i;
    }
}

TEST(cAbstractRunnableTest, StopFromInsideRunDoesNotWaitForItself) {
    cSelfStoppingRunnable r;
    r.start();
    r.stop(); // joins the thread, which could not join itself
    EXPECT_EQ(r.state(), cAbstractRunnable::Finished);
}

TEST(cAbstractRunnableTest, ExceptionFromRunIsReportedAndEndsTheThread) {
    struct Row {
        int kind;
        const char* text;
    } rows[] = {{0, "cRuntimeException: Worker failed!"},
                {1, "std::exception: plain failure"}};
    kpi::cAbstractOut& out = kpi::system().debugOut;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        cCaptureOut capture;
        out.link(&capture);
        {
            cThrowingRunnable r(row.kind);
            r.start();
            r.stop();
            EXPECT_EQ(r.state(), cAbstractRunnable::Finished);
        }
        out.link(nullptr);
        EXPECT_NE(capture.text.find(row.text), std::string::npos) << capture.text;
    }
}

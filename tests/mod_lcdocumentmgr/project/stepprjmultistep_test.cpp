// The step runner of project jobs: order, one step change per queue round, progress over
// all steps, cancel, restart and failures of steps.
#include "../../kov_core/exceptiontext.h"
#include "kov_core/std/cbugexception.h"
#include "projecttesthelpers.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using kovprj::cJobListener;
using kovprj::cScriptedStep;
using kovprj::text;

class cPrjMultiStepTest : public ::testing::Test {
protected:
    /// Adds a scripted step named name.
    void add(const std::string& name, unsigned int rounds, unsigned int failAt = 0) {
        job.addStep(
            kstd::tAutoPtr<kdoc::cAbstractIEStep>(new cScriptedStep(name, log, rounds, failAt)));
    }
    /// Runs the queue until the job has no state left, at most limit rounds; returns the
    /// rounds run.
    int runToEnd(int limit = 50) {
        int rounds = 0;
        while (!job.isFinished() && !job.isCancelled() && rounds < limit) {
            kovtest::cManualMainQueue::process();
            ++rounds;
        }
        return rounds;
    }

    kovtest::cManualMainQueue queue;
    std::vector<std::string> log;
    kdoc::cPrjMultiStep job;
    cJobListener listener{job};
};

TEST_F(cPrjMultiStepTest, RunsStepsInOrderAndEndsFinished) {
    add("a", 2);
    add("b", 0);
    add("c", 1);
    EXPECT_TRUE(job.isFinished()); // idle
    job.restart();
    EXPECT_FALSE(job.isFinished());
    runToEnd();
    EXPECT_EQ(log, (std::vector<std::string>{"a restart", "a stop", "b restart", "b stop",
                                             "c restart", "c stop"}));
    EXPECT_TRUE(job.isFinished());
    EXPECT_FALSE(job.isCancelled());
    EXPECT_EQ(job.totalProgress(), 100u);
    EXPECT_EQ(listener.finishes, 1);
    EXPECT_TRUE(listener.errors.empty());
    EXPECT_EQ(job.message().key().length(), 0u);
}

TEST_F(cPrjMultiStepTest, AStepFinishingInRestartDoesNotReenterTheRunner) {
    add("a", 0);
    add("b", 0);
    job.restart();
    EXPECT_EQ(log, std::vector<std::string>{"a restart"}); // b waits for the planned work
    EXPECT_EQ(kovtest::cManualMainQueue::count("delayed next step"), 1u);
    runToEnd();
    EXPECT_EQ(log, (std::vector<std::string>{"a restart", "a stop", "b restart", "b stop"}));
    EXPECT_TRUE(job.isFinished());
}

/// Steps the test finishes by hand: progress and cancel at exact points.
class cPrjMultiStepManualTest : public cPrjMultiStepTest {
protected:
    kovprj::cManualStep& manual(const std::string& name) {
        auto* step = new kovprj::cManualStep(name, log);
        job.addStep(kstd::tAutoPtr<kdoc::cAbstractIEStep>(step));
        return *step;
    }
    /// Finishes step and runs its delayed next step.
    static void finish(kovprj::cManualStep& step) {
        step.finish();
        kovtest::cManualMainQueue::process();
    }
};

TEST_F(cPrjMultiStepManualTest, TotalProgressCountsFinishedSteps) {
    kovprj::cManualStep& a = manual("a");
    kovprj::cManualStep& b = manual("b");
    manual("c");
    manual("d");
    job.restart();
    EXPECT_EQ(job.totalProgress(), 0u);
    finish(a);
    EXPECT_EQ(log.back(), "b restart");
    // Four steps, the second (index 1) at 50 %: (50 + 1 * 100) / 4 = 37.
    b.setProgress(50);
    EXPECT_EQ(job.totalProgress(), 37u);
    EXPECT_EQ(listener.percents.back(), 37);
}

TEST_F(cPrjMultiStepManualTest, CancelStopsAllStepsAndRestartBeginsAgain) {
    kovprj::cManualStep& a = manual("a");
    kovprj::cManualStep& b = manual("b");
    kovprj::cManualStep& c = manual("c");
    job.restart();
    finish(a);
    b.setProgress(30);
    log.clear();
    job.cancel(); // during the second of three steps
    EXPECT_EQ(log, (std::vector<std::string>{"a stop", "b stop", "c stop"}));
    EXPECT_TRUE(job.isCancelled());
    EXPECT_FALSE(job.isFinished());
    EXPECT_EQ(job.totalProgress(), 100u);
    finish(b); // a late finish of a stopped step is ignored
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(listener.finishes, 0);

    log.clear();
    job.restart();
    EXPECT_FALSE(job.isCancelled());
    EXPECT_EQ(log, std::vector<std::string>{"a restart"});
    finish(a);
    finish(b);
    finish(c);
    EXPECT_TRUE(job.isFinished());
    EXPECT_EQ(listener.finishes, 1);
}

TEST_F(cPrjMultiStepTest, FailingStepCancelsTheJobAndReportsOnce) {
    add("a", 1);
    add("b", 3, 2);
    add("c", 1);
    job.restart();
    runToEnd();
    EXPECT_TRUE(job.isCancelled());
    EXPECT_FALSE(job.isFinished());
    EXPECT_EQ(listener.errors, std::vector<std::string>{"step failed"});
    EXPECT_EQ(listener.finishes, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c restart"), 0);
    for (int i = 0; i < 5; ++i)
        kovtest::cManualMainQueue::process();
    EXPECT_EQ(listener.errors.size(), 1u);
}

/// A step whose restart throws.
class cFailingStartStep : public kdoc::cAbstractIEStep {
public:
    void restart() override {
        throw kstd::cRuntimeException(kucs::cLIMessage() << "$KNTR$cannot start", nullptr, 0);
    }
};

TEST_F(cPrjMultiStepTest, StartFailures) {
    // The first step's failure reaches the caller of restart.
    kdoc::cPrjMultiStep first;
    first.addStep(kstd::tAutoPtr<kdoc::cAbstractIEStep>(new cFailingStartStep));
    EXPECT_EQ(kovprj::errorText([&] { first.restart(); }), "cannot start");

    // A later step's failure cancels the job through sigError.
    add("a", 0);
    job.addStep(kstd::tAutoPtr<kdoc::cAbstractIEStep>(new cFailingStartStep));
    job.restart();
    kovtest::cManualMainQueue::process();
    EXPECT_TRUE(job.isCancelled());
    EXPECT_EQ(listener.errors, std::vector<std::string>{"cannot start"});
}

TEST_F(cPrjMultiStepTest, EmptyJobFinishesAtOnceAndNamesReachEveryStep) {
    job.restart();
    EXPECT_EQ(listener.finishes, 1);
    EXPECT_TRUE(job.isFinished());
    add("a", 0);
    add("b", 0);
    job.setNewDocumentName(kstd::cAsciiString("document4"));
    EXPECT_EQ(log, (std::vector<std::string>{"a name document4", "b name document4"}));
}

TEST(cAbstractIEStepTest, MissingContextIsABug) {
    std::vector<std::string> log;
    cScriptedStep step("a", log, 0);
    EXPECT_THROW((void)step.document(), kstd::cBugException);
    EXPECT_THROW((void)step.outputSerializer(), kstd::cBugException);
    EXPECT_THROW((void)step.inputDeserializer(), kstd::cBugException);
    EXPECT_EQ(kovprj::errorText([&] { (void)step.outputSerializer(); }),
              "No output serializer has been set!");
}

} // namespace

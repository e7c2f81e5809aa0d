// Process objects: own and borrowed data, the claim of a pollable on its data (one process
// per data, free again after the process), and the answers of a pollable.
#include "../exceptiontext.h"
#include "kov_core/kp/cabstractpollable.h"
#include "kov_core/kp/cabstractprocess.h"
#include "kov_core/kp/cabstractprocessdata.h"
#include "kov_core/kp/cbasicprocessdata.h"
#include "kov_core/std/cbugexception.h"

#include <gtest/gtest.h>

using kp::cAbstractProcess;
using kp::cBasicProcessData;

namespace {

/// The smallest concrete pollable: step() counts, processData() is reachable.
class cStepper : public kp::cAbstractPollable {
public:
    explicit cStepper(kp::cAbstractProcessData& data) : cAbstractPollable(data) {}

    void step() override { ++steps; }
    using cAbstractProcess::processData;

    unsigned int steps = 0;
};

/// A process on its own data or borrowed data, neither pollable nor a thread.
class cPlainProcess : public cAbstractProcess {
public:
    cPlainProcess() = default;
    explicit cPlainProcess(kp::cAbstractProcessData& data) : cAbstractProcess(data) {}

    void step() override {}
    kp::cAbstractPollable* isPollable() override { return nullptr; }
    kp::cAbstractRunnableMP* isRunnable() override { return nullptr; }
    void interrupt(bool) override {}
    using cAbstractProcess::processData;
};

} // namespace

TEST(cAbstractProcessTest, DefaultProcessOwnsFreshData) {
    cPlainProcess process;
    EXPECT_FALSE(process.isRunning());
    EXPECT_FALSE(process.isFinished());
    EXPECT_EQ(process.processData().context(), cAbstractProcess::FreeContext);
    process.processData().restart();
    EXPECT_TRUE(process.isRunning());
    process.processData().setFinished();
    EXPECT_TRUE(process.isFinished());
    EXPECT_FALSE(process.isRunning());
}

TEST(cAbstractProcessTest, ProcessOnBorrowedDataReportsItsFlagsAndFreesItsContext) {
    cBasicProcessData data;
    {
        const cStepper pollable(data);
        EXPECT_EQ(data.context(), cAbstractProcess::PollableContext);
        data.restart();
        EXPECT_TRUE(pollable.isRunning());
    }
    EXPECT_EQ(data.context(), cAbstractProcess::FreeContext);
    EXPECT_TRUE(data.isRunning()) << "the flags outlive the process";
    {
        cPlainProcess plain(data);
        EXPECT_EQ(&plain.processData(), &data);
    }
    EXPECT_EQ(data.context(), cAbstractProcess::FreeContext);
}

TEST(cAbstractPollableTest, SecondPollableOnTheSameDataIsABugAndLeavesTheDataAlone) {
    cBasicProcessData data;
    {
        cStepper first(data);
        try {
            cStepper second(data);
            FAIL() << "two pollables on one data";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(kovtest::exceptionText(e),
                      "Never use process data for more than one process!");
        }
        EXPECT_EQ(data.context(), cAbstractProcess::PollableContext);
    }
    EXPECT_EQ(data.context(), cAbstractProcess::FreeContext);
    const cStepper again(data);
    EXPECT_EQ(data.context(), cAbstractProcess::PollableContext);
}

TEST(cAbstractPollableTest, PollableAnswersAsPollableWithoutThread) {
    cBasicProcessData data;
    cStepper pollable(data);
    EXPECT_EQ(pollable.isPollable(), &pollable);
    EXPECT_EQ(pollable.isRunnable(), nullptr);
    pollable.interrupt(true);
    pollable.step();
    EXPECT_EQ(pollable.steps, 1u);
}

TEST(cAbstractPollableTest, CopiesShareTheData) {
    cBasicProcessData data;
    const cStepper original(data);
    cStepper copy(original);
    EXPECT_EQ(&copy.processData(), &data);
    copy.processData().restart();
    EXPECT_TRUE(original.isRunning());
}

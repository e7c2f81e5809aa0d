// Delayed submits: nothing happens before the main queue runs them, each call gives one
// submit, transactions reach the observers, a vanished node is skipped and a failing
// observer reaches the work's error handling.
#include "../kov_core/debugcapture.h"
#include "../kov_core/manualmainqueue.h"
#include "../kov_core/pi/worktesthelpers.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/climessage.h"
#include "mva2/kov_mva/model/cdelayedsubmit.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "nodeprobe.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tTransaction = kmva::cAbstractNodeUI::cTransaction;
using tLog = std::vector<std::string>;
using kovtest::only;

/// The main queue driven by hand, with the debug output captured.
class cDelayedSubmitTest : public ::testing::Test {
protected:
    /// Runs queue passes until no delayed submit is left.
    static bool runQueue() {
        return kovtest::processUntil(kovtest::cManualMainQueue::queue(), [] {
            return kovtest::cManualMainQueue::find(std::string("Delayed node submit Size")) ==
                   nullptr;
        });
    }

    kovtest::cManualMainQueue mQueue;
    kovtest::cDebugCapture mCapture;
    tLog mLog;
    tIntNode mModel{"Size"};
    tIntNode mView{mModel};
    tIntNode mOther{mModel};
    kovtest::cNodeProbe mModelProbe{mModel, "M", mLog};
    kovtest::cNodeProbe mViewProbe{mView, "V", mLog};
    kovtest::cNodeProbe mOtherProbe{mOther, "W", mLog};
};

} // namespace

TEST_F(cDelayedSubmitTest, EachCallSubmitsOnceWhenTheQueueRuns) {
    mView.submitLater();
    mView.submitLater();
    mView.submitLater();
    EXPECT_EQ(kovtest::cManualMainQueue::count("Delayed node submit Size"), 3u);
    EXPECT_TRUE(mLog.empty());
    EXPECT_EQ(mModel.contentsVersion(), 0u);

    ASSERT_TRUE(runQueue());
    EXPECT_EQ(mModel.contentsVersion(), 3u);
    EXPECT_EQ(mView.contentsVersion(), 3u);
    EXPECT_EQ(only(mLog, " value "),
              (tLog{"V value 1", "W value 1", "M value 1", "V value 2", "W value 2", "M value 2",
                    "V value 3", "W value 3", "M value 3"}));
    EXPECT_TRUE(mCapture.contains(
        "cDelayedSubmit delayed submit of Size / no transaction watch and mask: with data "));
}

TEST_F(cDelayedSubmitTest, PropertiesFormRaisesOnlyThePropertiesVersion) {
    mView.submitPropertiesLater();
    ASSERT_TRUE(runQueue());
    EXPECT_EQ(mModel.propertiesVersion(), 1u);
    EXPECT_EQ(mModel.contentsVersion(), 0u);
    EXPECT_EQ(only(mLog, " props ").size(), 3u);
    EXPECT_TRUE(mCapture.contains("with props "));
}

TEST_F(cDelayedSubmitTest, TransactionIsRecognisedOnEveryNodeOfTheModel) {
    kstd::tSharedObject<tTransaction> transaction(new tTransaction);
    const tTransaction& t = *transaction;
    std::vector<bool> seen;
    mViewProbe.onValue = [&] { seen.push_back(mView.isTransaction(t)); };
    mOtherProbe.onValue = [&] { seen.push_back(mOther.isTransaction(t)); };
    mView.submitLater(transaction);
    ASSERT_TRUE(runQueue());
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(mModel.isTransaction(t));
    EXPECT_TRUE(mCapture.contains("/ with transaction watch and mask: with data "));
}

TEST_F(cDelayedSubmitTest, VanishedNodeIsSkipped) {
    auto model = std::make_unique<tIntNode>("Size");
    tIntNode view(*model);
    view.submitLater();
    model.reset();
    EXPECT_EQ(kovtest::cManualMainQueue::count("Delayed node submit Size"), 1u);
    ASSERT_TRUE(runQueue());
    EXPECT_FALSE(mCapture.contains("delayed submit of"));
}

TEST_F(cDelayedSubmitTest, FailingObserverReachesTheWorkErrorHandler) {
    mOtherProbe.onValue = [] {
        kucs::cLIMessage message;
        message << "$KNTR$observer failed";
        throw kstd::cRuntimeException(message, nullptr, 0);
    };
    kmva::cDelayedSubmit& direct = *new kmva::cDelayedSubmit(
        mView, kmva::cDelayedSubmit::cValue | kmva::cDelayedSubmit::cProperties);
    kovtest::cWorkTarget target;
    target.handle(direct, true);
    const kstd::tSharedObject<kpi::cWork> handle =
        kpi::schedule(kstd::tAutoPtr<kpi::cWork>(&direct));
    handle->start();
    EXPECT_EQ(direct.node(), &mView);
    ASSERT_TRUE(kovtest::processUntil(kovtest::cManualMainQueue::queue(),
                                      [&] { return !target.errors.empty(); }));
    EXPECT_EQ(target.errors.front().text, "observer failed");
    // The value submit failed, so the properties submit did not run.
    EXPECT_EQ(mModel.contentsVersion(), 0u);
    EXPECT_EQ(mModel.propertiesVersion(), 0u);
}

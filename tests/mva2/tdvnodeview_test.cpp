// Property node views: binding at construction, the fallback while unbound, echoes of the
// own submits, and the void property holder.
#include "../kov_core/debugcapture.h"
#include "../kov_core/manualmainqueue.h"
#include "../kov_core/pi/worktesthelpers.h"
#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvivoidproperty.h"
#include "mva2/kov_mva/view/cdvvoidpropertynode.h"
#include "mva2/kov_mva/view/tdvnodeview.h"
#include "mvatestapp.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kmva;
using tIntNode = tGenericNode<std::int64_t, cRangeModelProperties>;
using tBoolNode = tGenericNode<bool, cBasicModelProperties>;
using tVoidNode = tGenericNode<piVoid, cBasicModelProperties>;
using tIntView = tDVNodeView<tIntNode>;

/// Counts the notifications and keeps the view of the last one.
class cCountingWatch : public cDVAbstractViewPropertyWatch {
public:
    void notifyViewPropertiesChanged(const cDVAbstractModelElementView* view) override {
        ++count;
        last = view;
    }
    int count = 0;
    const cDVAbstractModelElementView* last = nullptr;
};

/// A registered model "App" with the sub-model "Dev" reached through the argument "Dev";
/// the main queue is driven by hand.
class cDVNodeViewTest : public ::testing::Test {
protected:
    cDVNodeViewTest() { args.setParameter("Dev", dev); }

    /// Runs the queue until no delayed submit of name is left.
    static bool runSubmits(const char* name) {
        const std::string work = std::string("Delayed node submit ") + name;
        return kovtest::processUntil(kovtest::cManualMainQueue::queue(), [&] {
            return kovtest::cManualMainQueue::find(work) == nullptr;
        });
    }

    kovtest::cManualMainQueue queue;
    kovtest::cDebugCapture capture;
    kovtest::cMVAEnvironment env;
    cDMDataModel app{env.mgr, "App", cDMDataModel::RegisterAtRoot};
    cDMDataModel dev{"Dev", app, nullptr}; // node additions reach the manager
    cDVDataViewArgList args;
    cCountingWatch watch;
};

} // namespace

TEST_F(cDVNodeViewTest, BindsAtOnceAndFollowsTheNodeComingAndGoing) {
    auto size = std::make_unique<tIntNode>("Size", 5);
    dev.addNode(*size);
    const tIntView view(watch, cDMDataModelDescriptor("Dev", "Size"), args, env.viewMgr(), 9);
    EXPECT_EQ(watch.count, 1);
    EXPECT_EQ(watch.last, &view);
    EXPECT_EQ(view.value(), 5);

    size.reset(); // the node goes: the fallback answers, the watch hears nothing
    EXPECT_EQ(view.value(), 9);
    EXPECT_EQ(watch.count, 1);

    tIntNode again("Size", 6);
    dev.addNode(again);
    EXPECT_EQ(watch.count, 2);
    EXPECT_EQ(view.value(), 6);
}

TEST_F(cDVNodeViewTest, OwnSubmitsAreNotEchoedOthersAre) {
    tIntNode size("Size", 1);
    dev.addNode(size);
    auto view = std::make_unique<tIntView>(watch, cDMDataModelDescriptor("Dev", "Size"), args,
                                           env.viewMgr(), 0);
    ASSERT_EQ(watch.count, 1);

    view->setValueLater(42);
    EXPECT_EQ(size.value(), 42); // written at once, submitted later
    EXPECT_EQ(size.contentsVersion(), 0u);
    ASSERT_TRUE(runSubmits("Size"));
    EXPECT_EQ(size.contentsVersion(), 1u);
    EXPECT_EQ(watch.count, 1);

    size = 7; // another party
    EXPECT_EQ(watch.count, 2);
    EXPECT_EQ(view->value(), 7);

    // A view that ends before its submit ran leaves an unmarked submit behind.
    view->setValueLater(8);
    view.reset();
    ASSERT_TRUE(runSubmits("Size"));
    EXPECT_EQ(size.value(), 8);
    EXPECT_EQ(size.contentsVersion(), 3u);
}

TEST_F(cDVNodeViewTest, UnboundViewKeepsTheLastValueAsFallback) {
    tIntView view(watch, cDMDataModelDescriptor("Dev", "Size"), args, env.viewMgr(), 3);
    view.setValueLater(4);
    EXPECT_EQ(view.value(), 4);
    EXPECT_EQ(kovtest::cManualMainQueue::find(std::string("Delayed node submit Size")), nullptr);

    // A node of another value type is not bound; the failure reaches whoever announced it.
    tBoolNode wrong("Size", true);
    EXPECT_THROW(dev.addNode(wrong), kstd::cAbstractException);
    EXPECT_EQ(watch.count, 0);
    EXPECT_EQ(view.value(), 4);
}

TEST_F(cDVNodeViewTest, VoidPropertyNodeBindsOnlyABoundProperty) {
    tVoidNode trigger("Trigger");
    dev.addNode(trigger);
    cDVVoidPropertyNode holder;
    cDVIVoidProperty unbound(1, "Clicked", "View", nullptr, "");
    holder.set(watch, env.viewMgr(), args, unbound);
    EXPECT_EQ(holder.view(), nullptr);
    holder.setValueLater(piVoid());
    (void)holder.value(nullptr);
    EXPECT_EQ(kovtest::cManualMainQueue::find(std::string("Delayed node submit Trigger")), nullptr);

    // The binding's parameter is resolved against the element's descriptor first.
    cDVIVoidProperty bound(1, "Clicked", "View", nullptr, "");
    bound.setBinding(cDMDataModelDescriptor("$(modelParam)", "Trigger"));
    const cDMDataModelDescriptor element("Dev", "Size");
    holder.set(watch, env.viewMgr(), args, bound, &element);
    ASSERT_NE(holder.view(), nullptr);
    EXPECT_EQ(watch.count, 1);

    // A later set without a binding keeps the view.
    holder.set(watch, env.viewMgr(), args, unbound);
    ASSERT_NE(holder.view(), nullptr);

    cDVVoidPropertyNode taken(holder);
    EXPECT_EQ(holder.view(), nullptr);
    taken.setValueLater(piVoid());
    ASSERT_TRUE(runSubmits("Trigger"));
    EXPECT_EQ(trigger.contentsVersion(), 1u);
    EXPECT_EQ(watch.count, 1); // the echo of its own trigger
    trigger.submit();
    EXPECT_EQ(watch.count, 2);
}

// Element views: waiting for the model, binding, following the argument list and the node,
// failed bindings, the parent model and later submits.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "../kov_core/manualmainqueue.h"
#include "../kov_core/pi/worktesthelpers.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "kov_core/ucs/climessage.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractmodelelementview.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mvatestapp.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using kmva::cAbstractNodeUI;
using kmva::cDMDataModel;
using kmva::cDMDataModelDescriptor;
using kmva::cDVDataViewArgList;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tLog = std::vector<std::string>;

/// Records its hook calls in a log that outlives it: "invalid", "valid <node>", "value",
/// "props". onValid runs before "valid" is logged (it may throw).
class cFakeView : public kmva::cDVAbstractModelElementView {
public:
    cFakeView(const char* param, const char* element, cDVDataViewArgList& args,
              kmva::cDVAbstractDataViewMgr& mgr, tLog& log)
        : cDVAbstractModelElementView(cDMDataModelDescriptor(param, element), args, mgr),
          mLog(log) {}

    std::function<void()> onValid;

protected:
    void nodeValid(cAbstractNodeUI& node) override {
        if (onValid)
            onValid();
        mLog.push_back(std::string("valid ") + node.name().c_str() + " v" +
                       std::to_string(node.contentsVersion()));
    }
    void nodeInvalid() override { mLog.push_back("invalid"); }
    void nodeValueChanged() override { mLog.push_back("value"); }
    void nodePropertiesChanged() override { mLog.push_back("props"); }

private:
    tLog& mLog;
};

/// The log since the last call; empty afterwards.
tLog take(tLog& log) {
    tLog out;
    out.swap(log);
    return out;
}

[[noreturn]] void throwRuntime(const char* text) {
    kucs::cLIMessage message;
    message << text;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

TEST(cDVAbstractModelElementViewTest, WaitsForItsModelAndBindsOnceWhenItRegisters) {
    kovtest::cMVAEnvironment env;
    cDMDataModel app(env.mgr, "App", cDMDataModel::RegisterAtRoot);
    cDVDataViewArgList args;
    args.setParameter("Dev", kcs::cComponentAddr(0, 0), "App.Dev");
    tLog log;
    cFakeView view("Dev", "Voltage", args, env.viewMgr(), log);
    EXPECT_TRUE(log.empty()) << "construction does not look";

    EXPECT_FALSE(view.probe());
    EXPECT_EQ(take(log), tLog{"invalid"});

    cDMDataModel dev("Dev");
    tIntNode voltage("Voltage");
    dev.addNode(voltage);
    app.addModel(dev); // announced with sigSomethingNew
    EXPECT_EQ(take(log), tLog{"valid Voltage v0"});
    EXPECT_EQ(&view.parentModel(), &dev);

    voltage.submit();
    voltage.submitProperties();
    EXPECT_EQ(take(log), (tLog{"value", "props"}));
    EXPECT_TRUE(view.probe()) << "the same node again: nothing happens";
    EXPECT_TRUE(log.empty());

    // A bound view no longer retries: later models do not reach it, even when a lookup
    // would now give another result.
    args.tryFindParameter("Dev")->reset(kcs::cComponentAddr(0, 0), "Nowhere");
    cDMDataModel later(env.mgr, "Later", cDMDataModel::RegisterAtRoot);
    env.viewMgr().sigSomethingNew();
    EXPECT_TRUE(log.empty());
}

TEST(cDVAbstractModelElementViewTest, LooksAgainOnlyWhenItsParameterMayHaveChanged) {
    struct tCase {
        const char* name;
        /// Changes the arguments; may first rebind "Dev" to B without a notification.
        std::function<void(cDVDataViewArgList&, cDMDataModel&)> change;
        tLog expected;
        char followed; // 'A', 'B' or '-' (no node)
    };
    const auto silentlyRebind = [](cDVDataViewArgList& args, cDMDataModel& b) {
        args.tryFindParameter("Dev")->reset(b);
    };
    const tCase cases[] = {
        {"own parameter rebound",
         [](cDVDataViewArgList& args, cDMDataModel& b) { args.setParameter("Dev", b); },
         {"invalid", "valid Voltage v7"},
         'B'},
        {"another parameter",
         [&](cDVDataViewArgList& args, cDMDataModel& b) {
             silentlyRebind(args, b);
             args.setParameter("Other", b);
         },
         {},
         'A'},
        {"any parameter (empty name)",
         [&](cDVDataViewArgList& args, cDMDataModel& b) {
             silentlyRebind(args, b);
             args = cDVDataViewArgList(args);
         },
         {"invalid", "valid Voltage v7"},
         'B'},
        {"own parameter unset",
         [](cDVDataViewArgList& args, cDMDataModel&) { args.unsetParameter("Dev"); },
         {"invalid"},
         '-'},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cMVAEnvironment env;
        cDMDataModel a("A");
        cDMDataModel b("B");
        tIntNode nodeA("Voltage");
        tIntNode nodeB("Voltage");
        a.addNode(nodeA);
        b.addNode(nodeB);
        for (int i = 0; i < 7; ++i)
            nodeB.submit();
        cDVDataViewArgList args;
        args.setParameter("Dev", a);
        tLog log;
        cFakeView view("Dev", "Voltage", args, env.viewMgr(), log);
        ASSERT_TRUE(view.probe());
        ASSERT_EQ(take(log), tLog{"valid Voltage v0"});

        c.change(args, b);
        EXPECT_EQ(take(log), c.expected);
        // Only the followed node's changes reach the view.
        nodeA.submit();
        nodeB.submit();
        EXPECT_EQ(take(log), c.followed == '-' ? tLog{} : tLog{"value"});
        if (c.followed != '-') {
            EXPECT_EQ(&view.parentModel(), c.followed == 'A' ? &a : &b);
        }
    }
}

TEST(cDVAbstractModelElementViewTest, LetsGoOfAnEndingNodeAndBindsTheNextOne) {
    kovtest::cMVAEnvironment env;
    cDMDataModel app(env.mgr, "App", cDMDataModel::RegisterAtRoot);
    cDMDataModel dev("Dev", app, nullptr); // mode 2: node additions reach the manager
    cDVDataViewArgList args;
    args.setParameter("Dev", kcs::cComponentAddr(0, 0), "App.Dev");
    tLog log;
    auto view = std::make_unique<cFakeView>("Dev", "Voltage", args, env.viewMgr(), log);
    auto node = std::make_unique<tIntNode>("Voltage");
    dev.addNode(*node);
    ASSERT_TRUE(view->probe());
    ASSERT_EQ(take(log), tLog{"valid Voltage v0"});

    node.reset();
    EXPECT_EQ(take(log), tLog{"invalid"});
    EXPECT_THROW((void)view->parentModel(), kstd::cBugException);

    // Unbound again, the view retries on sigSomethingNew.
    tIntNode next("Voltage");
    dev.addNode(next);
    EXPECT_EQ(take(log), tLog{"valid Voltage v0"});

    // A destroyed view calls none of its hooks and hears nothing more.
    view.reset();
    next.submit();
    args.setParameter("Dev", kcs::cComponentAddr(0, 0), "Nowhere");
    env.viewMgr().sigSomethingNew();
    EXPECT_TRUE(log.empty());
}

TEST(cDVAbstractModelElementViewTest, FailingNodeValidLeavesTheViewUnboundAndRetrying) {
    struct tCase {
        const char* name;
        std::function<void()> fail;
        const char* message;
        const char* cause; // linked error, or null
    };
    const tCase cases[] = {
        {"type mismatch", [] { throw kstd::cTypeMissmatchException("cString", "piInt64"); },
         "Incompatible model (Voltage)!",
         "The view expects a model of type <b>piInt64</b> and is not configured to handle "
         "<b>cString</b>!"},
        {"other error", [] { throwRuntime("$KNTR$view broken"); }, "view broken", nullptr},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::cMVAEnvironment env;
        cDMDataModel dev("Dev");
        tIntNode voltage("Voltage");
        dev.addNode(voltage);
        cDVDataViewArgList args;
        args.setParameter("Dev", dev);
        tLog log;
        cFakeView view("Dev", "Voltage", args, env.viewMgr(), log);
        view.onValid = c.fail;
        try {
            (void)view.probe();
            ADD_FAILURE() << "probe did not throw";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.message);
            const kstd::cAbstractException* linked = e.history();
            ASSERT_EQ(linked != nullptr, c.cause != nullptr);
            if (linked) {
                EXPECT_NE(dynamic_cast<const kstd::cRuntimeException*>(linked), nullptr);
                EXPECT_EQ(kovtest::exceptionText(*linked), c.cause);
            }
        }
        EXPECT_THROW((void)view.parentModel(), kstd::cBugException);
        voltage.submit();
        EXPECT_TRUE(log.empty()) << "the failed node is not followed";

        view.onValid = nullptr;
        env.viewMgr().sigSomethingNew();
        EXPECT_EQ(take(log), tLog{"valid Voltage v1"});
    }
}

TEST(cDVAbstractModelElementViewTest, ParentModelNeedsABoundNodeWithALivingModel) {
    kovtest::cMVAEnvironment env;
    auto dev = std::make_unique<cDMDataModel>("Dev");
    tIntNode voltage("Voltage");
    dev->addNode(voltage);
    cDVDataViewArgList args;
    tLog log;
    cFakeView view("Dev", "Voltage", args, env.viewMgr(), log);
    const auto parentModelError = [&view] {
        try {
            (void)view.parentModel();
        } catch (const kstd::cBugException& e) {
            return kovtest::exceptionText(e);
        }
        return std::string("no error");
    };
    EXPECT_EQ(parentModelError(), "Element view is not connected - no parent model possible!");

    args.setParameter("Dev", *dev);
    ASSERT_EQ(take(log), tLog{"valid Voltage v0"});
    EXPECT_EQ(&view.parentModel(), dev.get());

    // The model ends while its node lives on: the view keeps the node, not a dead model.
    dev.reset();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(parentModelError(), "Connected view Voltage has no parent model!");
}

TEST(cDVAbstractModelElementViewTest, SubmitLaterSubmitsTheBoundNodeFromTheQueue) {
    kovtest::cManualMainQueue queue;
    const kovtest::cDebugCapture capture; // the delayed submit reports itself
    kovtest::cMVAEnvironment env;
    cDMDataModel dev("Dev");
    tIntNode voltage("Voltage");
    dev.addNode(voltage);
    cDVDataViewArgList args;
    tLog log;
    cFakeView view("Dev", "Voltage", args, env.viewMgr(), log);

    view.submitLater(); // unbound: nothing planned
    args.setParameter("Dev", dev);
    view.submitLater();
    ASSERT_TRUE(kovtest::processUntil(kovtest::cManualMainQueue::queue(),
                                      [&] { return voltage.contentsVersion() != 0; }));
    kovtest::cManualMainQueue::process();
    EXPECT_EQ(voltage.contentsVersion(), 1u);
    EXPECT_EQ(take(log), (tLog{"valid Voltage v0", "value"}));
}

} // namespace

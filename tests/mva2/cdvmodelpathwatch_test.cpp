// Model path watches: resolving "parameter.path", relaying sub-models, and letting go when
// the watched model ends.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/std/cbugexception.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvmodelpathwatch.h"
#include "mvatestapp.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using kmva::cDMDataModel;
using kmva::cDVDataViewArgList;
using tLog = std::vector<std::string>;

/// Logs its hooks: "valid M", "new M", "removed M".
class cFakePathWatch : public kmva::cDVModelPathWatch {
public:
    cFakePathWatch(cDVDataViewArgList& args, kmva::cDVAbstractDataViewMgr& mgr)
        : cDVModelPathWatch(args, mgr) {}

    tLog take() {
        tLog out;
        out.swap(mLog);
        return out;
    }

protected:
    void notifyValid(cDMDataModel& model) override { log("valid ", model); }
    void notifyNewModel(cDMDataModel& model) override { log("new ", model); }
    void notifyModelRemoved(const cDMDataModel& model) override { log("removed ", model); }

private:
    void log(const char* what, const cDMDataModel& model) {
        mLog.push_back(what + std::string(model.name().c_str()));
    }

    tLog mLog;
};

TEST(cDVModelPathWatchTest, FollowsTheSubModelsOfTheModelItResolved) {
    kovtest::cMVAEnvironment env;
    cDMDataModel app(env.mgr, "App", cDMDataModel::RegisterAtRoot);
    auto sub = std::make_unique<cDMDataModel>("Sub", app, nullptr);
    cDMDataModel c1("C1", *sub, nullptr);
    cDMDataModel c2("C2", *sub, nullptr);
    cDVDataViewArgList args;
    args.setParameter("Dev", kcs::cComponentAddr(0, 0), "App");
    cFakePathWatch watch(args, env.viewMgr());
    EXPECT_FALSE(watch);

    watch.setModelPath("Dev.Sub");
    EXPECT_TRUE(watch.isValid());
    EXPECT_EQ(watch.take(), (tLog{"valid Sub", "new C1", "new C2"}));

    auto c3 = std::make_unique<cDMDataModel>("C3", *sub, nullptr);
    EXPECT_EQ(watch.take(), tLog{"new C3"});
    // The manager reports Sub as the parent that C3 left; Sub itself lives on.
    c3.reset();
    EXPECT_EQ(watch.take(), tLog{"removed C3"});
    EXPECT_TRUE(watch.isValid());
    watch.postulateExisting();
    EXPECT_EQ(watch.take(), (tLog{"new C1", "new C2"}));

    sub.reset();
    EXPECT_EQ(watch.take(), tLog{"removed Sub"});
    EXPECT_FALSE(watch.isValid());
}

TEST(cDVModelPathWatchTest, ResolvesOnceItsParameterOrItsModelArrives) {
    using tEnv = kovtest::cMVAEnvironment;
    struct tCase {
        const char* name;
        bool modelFirst; // App exists before the watch, else "Dev" is bound before it
        /// Makes the path resolvable (or not); may create App.
        std::function<void(cDVDataViewArgList&, std::unique_ptr<cDMDataModel>&, tEnv&)> arrive;
        bool resolved;
    };
    const auto bindDev = [](cDVDataViewArgList& args) {
        args.setParameter("Dev", kcs::cComponentAddr(0, 0), "App");
    };
    const tCase cases[] = {
        {"parameter set later", true,
         [&](cDVDataViewArgList& args, std::unique_ptr<cDMDataModel>&, tEnv&) { bindDev(args); },
         true},
        {"model registered later", false,
         [](cDVDataViewArgList&, std::unique_ptr<cDMDataModel>& app, tEnv& env) {
             app = std::make_unique<cDMDataModel>(env.mgr, "App", cDMDataModel::RegisterAtRoot);
         },
         true},
        // Only a notice for the recorded parameter (or for any) makes the watch look again.
        {"parameter bound silently, another one announced", true,
         [](cDVDataViewArgList& args, std::unique_ptr<cDMDataModel>&, tEnv&) {
             args.tryFindParameter("Dev")->reset(kcs::cComponentAddr(0, 0), "App");
             args.setParameter("Other", kcs::cComponentAddr(0, 0), "App");
         },
         false},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        tEnv env;
        std::unique_ptr<cDMDataModel> app;
        cDVDataViewArgList args;
        args.addParameter("Dev");
        if (c.modelFirst)
            app = std::make_unique<cDMDataModel>(env.mgr, "App", cDMDataModel::RegisterAtRoot);
        else
            bindDev(args);
        cFakePathWatch watch(args, env.viewMgr());
        watch.setModelPath("Dev");
        EXPECT_FALSE(watch.isValid());

        c.arrive(args, app, env);
        EXPECT_EQ(watch.isValid(), c.resolved);
        EXPECT_EQ(watch.take(), c.resolved ? tLog{"valid App"} : tLog{});
    }
}

TEST(cDVModelPathWatchTest, LetsGoOfADirectlyBoundModelWithoutViewManager) {
    kovtest::cMVAEnvironment env;
    auto model = std::make_unique<cDMDataModel>("M");
    cDVDataViewArgList args;
    args.setParameter("Dev", *model);
    cFakePathWatch watch(args, env.viewMgr());
    watch.setModelPath("Dev");
    EXPECT_EQ(watch.take(), tLog{"valid M"});

    model.reset();
    EXPECT_EQ(watch.take(), tLog{"removed M"});
    EXPECT_FALSE(watch.isValid());

    const kovtest::cDebugCapture capture; // the assertion writes a stack trace
    try {
        watch.postulateExisting();
        ADD_FAILURE() << "no assertion error";
    } catch (const kstd::cBugException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("(mpModelWatch != 0)"), std::string::npos);
    }
}

} // namespace

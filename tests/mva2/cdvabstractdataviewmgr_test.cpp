// Tests of kmva::cDVAbstractDataViewMgr: its root model and its end.
#include "kov_core/kcs/ccomponentaddr.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mvatestapp.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using kmva::cDMDataModel;
using kmva::cDVAbstractDataViewMgr;

TEST(cDVAbstractDataViewMgrTest, NewManagerOwnsASilentRootThatKnowsIt) {
    kovtest::cMVAEnvironment env;
    cDVAbstractDataViewMgr plain(env.mgr);
    cDVAbstractDataViewMgr addressed(env.mgr, kcs::cComponentAddr(1, 7));
    for (cDVAbstractDataViewMgr* mgr : {&plain, &addressed}) {
        EXPECT_EQ(&mgr->moduleMgr(), &env.mgr);
        EXPECT_EQ(mgr->root().name(), "/");
        EXPECT_EQ(mgr->root().registrationMode(), cDMDataModel::RegisterNever);
        EXPECT_EQ(&mgr->root().viewMgr(), mgr);
        EXPECT_TRUE(mgr->root().lstModels().empty());
        EXPECT_FALSE(mgr->isSuppressGUI());
    }
    plain.setSuppressGUI(true);
    EXPECT_TRUE(plain.isSuppressGUI());
}

TEST(cDVAbstractDataViewMgrTest, EndingManagerLetsGoOfItsTopLevelModels) {
    kovtest::cMVAEnvironment env;
    auto mgr = std::make_unique<cDVAbstractDataViewMgr>(env.mgr);
    cDMDataModel model("T");
    mgr->root().addModel(model);
    mgr.reset();
    // The root no longer listens: the model ends without reaching the old manager.
    EXPECT_EQ(model.name(), "T");
}

} // namespace

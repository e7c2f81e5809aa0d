// Tests of the on-demand side of kmva::cDMDataModel: codModel and codNode, the stores that
// own what they create, the hand-over of owned models, codClear and codRemove.
#include "../kov_core/exceptiontext.h"
#include "kov_core/std/cbugexception.h"
#include "modeleventlog.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mvatestapp.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kmva::cDMDataModel;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
using tEvents = std::vector<std::string>;

const kcs::cComponentAddr cAny(0, 0);

unsigned int count(const cDMDataModel::tModelList& list) {
    unsigned int n = 0;
    for (const cDMDataModel* m : list)
        n += m != nullptr;
    return n;
}

TEST(cDMDataModelCodTest, CodModelReusesWhatExistsAndStoresWhatItCreates) {
    cDMDataModel model("M");
    cDMDataModel a("a");
    model.addModel(a);

    for (const char* path : {"", "...", "."}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(&model.codModel(path, cDMDataModel::CodReuse), &model);
    }
    EXPECT_EQ(count(model.lstModels()), 1u);

    cDMDataModel& c = model.codModel("a.b.c", cDMDataModel::CodReuse);
    cDMDataModel* const b = model.tryFindModel("a.b", cAny);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(model.tryFindModel(".a..b.c.", cAny), &c);
    EXPECT_FALSE(a.isCOD());
    EXPECT_TRUE(b->isCOD());
    EXPECT_TRUE(c.isCOD());
    EXPECT_EQ(&model.codModel("a.b.c", cDMDataModel::CodReuse), &c);
    EXPECT_EQ(count(a.lstModels()), 1u);

    // b belongs to the store of a, c to that of b: dropping a's store takes both.
    kovtest::cModelEventLog log;
    log.watch(c);
    model.codClear(true);
    EXPECT_EQ(model.tryFindModel("a.b", cAny), b); // model's own store holds neither
    a.codClear(false);
    EXPECT_EQ(log.take(), tEvents{"c destroyed"});
    EXPECT_EQ(model.tryFindModel("a.b", cAny), nullptr);
    EXPECT_EQ(model.tryFindModel("a", cAny), &a);
}

TEST(cDMDataModelCodTest, CreateLastPolicyAddsASecondModelOfTheName) {
    cDMDataModel model("M");
    cDMDataModel& first = model.codModel("a", cDMDataModel::CodReuse);
    cDMDataModel& second = model.codModel("a", cDMDataModel::CodCreateLast);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(count(model.lstModels()), 2u);
    EXPECT_EQ(model.tryFindModel("a", cAny), &first);
    // Only the last segment is created anew.
    cDMDataModel& deeper = model.codModel("a.x", cDMDataModel::CodCreateLast);
    EXPECT_EQ(model.tryFindModel("a.x", cAny), &deeper);
    EXPECT_EQ(count(second.lstModels()), 0u);
}

TEST(cDMDataModelCodTest, CodClearDropsOnlyTheModelsOwnStore) {
    cDMDataModel model("M");
    cDMDataModel ordinary("O");
    tIntNode plain("p");
    model.addModel(ordinary);
    model.addNode(plain);
    model.codModel("X", cDMDataModel::CodReuse);
    model.codModel("O.Y", cDMDataModel::CodReuse); // Y belongs to O's store
    model.codNode<tIntNode>("n", cDMDataModel::CodReuse);

    model.codClear(true);
    EXPECT_EQ(model.tryFindModel("X", cAny), nullptr);
    EXPECT_EQ(model.tryFindNode("n", cAny), nullptr);
    EXPECT_EQ(model.tryFindModel("O", cAny), &ordinary);
    EXPECT_NE(model.tryFindModel("O.Y", cAny), nullptr);
    EXPECT_EQ(model.tryFindNode("p", cAny), &plain);
    // Nothing stored any more: a second call is harmless.
    model.codClear(false);
    EXPECT_EQ(count(model.lstModels()), 1u);
}

TEST(cDMDataModelCodTest, CodRemoveDeletesStoredElementsAndUnlistsOthers) {
    cDMDataModel model("M");
    cDMDataModel ordinary("O");
    model.addModel(ordinary);
    kovtest::cModelEventLog log;
    log.watch(model);

    // Without a store nothing happens.
    model.codRemove(ordinary, false);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(model.tryFindModel("O", cAny), &ordinary);

    cDMDataModel& stored = model.codModel("S", cDMDataModel::CodReuse);
    log.watch(stored);
    log.take();
    model.codRemove(stored, true);
    EXPECT_EQ(log.take(), (tEvents{"subRemoved S", "S destroyed"}));
    EXPECT_EQ(model.tryFindModel("S", cAny), nullptr);

    model.codRemove(ordinary, false);
    EXPECT_EQ(log.take(), tEvents{"subRemoved O"});
    EXPECT_EQ(model.tryFindModel("O", cAny), nullptr);

    tIntNode& node = model.codNode<tIntNode>("n", cDMDataModel::CodReuse);
    tIntNode plain("p");
    model.addNode(plain);
    log.take();
    model.codRemove(node);
    EXPECT_EQ(log.take(), tEvents{"M elementRemoved n"});
    model.codRemove(plain);
    EXPECT_EQ(model.tryFindNode("p", cAny), nullptr);
}

TEST(cDMDataModelCodTest, CodNodeReusesANodeOfTheSameClassOnly) {
    cDMDataModel model("M");
    tIntNode& first = model.codNode<tIntNode>("n", cDMDataModel::CodReuse);
    EXPECT_EQ(&model.codNode<tIntNode>("n", cDMDataModel::CodReuse), &first);
    tBoolNode& other = model.codNode<tBoolNode>("n", cDMDataModel::CodReuse);
    EXPECT_NE(static_cast<kmva::cAbstractNodeUI*>(&other),
              static_cast<kmva::cAbstractNodeUI*>(&first));
    EXPECT_NE(&model.codNode<tIntNode>("n", cDMDataModel::CodCreateLast), &first);
    unsigned int nodes = 0;
    for (const kmva::cAbstractNodeUI* n : model.lstNodes())
        nodes += n != nullptr;
    EXPECT_EQ(nodes, 3u);
}

TEST(cDMDataModelCodTest, HandedOverModelBelongsToTheTakingModel) {
    kovtest::cMVAEnvironment env;
    kovtest::cModelEventLog log;
    log.watch(env.viewMgr());
    {
        cDMDataModel model(env.mgr, "M", cDMDataModel::RegisterWithoutRoot);
        cDMDataModel& first = model.codModel("First", cDMDataModel::CodReuse);
        log.take();
        kstd::tAutoPtr<cDMDataModel> owned(new cDMDataModel("H"));
        cDMDataModel& handed = model.addModel(model.lstModels().begin(), owned);
        EXPECT_FALSE(owned);
        EXPECT_TRUE(handed.isCOD());
        EXPECT_EQ(&handed.viewMgr(), &env.viewMgr());
        EXPECT_EQ(*model.lstModels().begin(), &handed);
        EXPECT_EQ(log.take(), (tEvents{"new", "modelNew H"}));
        log.watch(handed);

        // A model that a store owns already cannot be handed over and stays where it is.
        try {
            model.addModel(kstd::tAutoPtr<cDMDataModel>(&first));
            FAIL() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(kovtest::exceptionText(e),
                      "Must not add a model (\"First\") which has been created on demand (in M)!");
        }
        EXPECT_EQ(model.tryFindModel("First", cAny), &first);
    }
    // The taking model's end deletes what it took.
    const tEvents events = log.take();
    EXPECT_NE(std::find(events.begin(), events.end(), "H destroyed"), events.end());
}

} // namespace

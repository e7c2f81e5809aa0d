// Tests of kmva::cDMDataModel: registration modes, announcements of nodes and sub-models,
// the ends of elements, clear(), components and provider locations.
#include "../kov_core/exceptiontext.h"
#include "../kov_core/manualmainqueue.h"
#include "../kov_core/pi/worktesthelpers.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "modeleventlog.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mvatestapp.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using kmva::cDMDataModel;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tEvents = std::vector<std::string>;

bool lists(const cDMDataModel::tModelList& list, const cDMDataModel* model) {
    for (const cDMDataModel* m : list) {
        if (m == model)
            return true;
    }
    return false;
}

bool hasViewMgr(const cDMDataModel& model) {
    try {
        (void)model.viewMgr();
        return true;
    } catch (const kstd::cBugException&) {
        return false;
    }
}

TEST(cDMDataModelTest, RegistrationModesAnnounceAsTheirModeSays) {
    struct cCase {
        cDMDataModel::RegistrationMode mode;
        bool viewMgr;
        bool inRoot;
        tEvents built, nodeAdded, modelAdded, modelEnds, nodeEnds;
    };
    const cCase cases[] = {
        // Under the root; afterwards only sub-model additions reach the manager.
        {cDMDataModel::RegisterAtRoot,
         true,
         true,
         {"new", "modelNew M"},
         {"M registered n"},
         {"subRegistered S", "new", "modelNew S"},
         {"subRemoved S"},
         {"M elementRemoved n"}},
        // Silent until its work runs.
        {cDMDataModel::RegisterLater,
         true,
         false,
         {},
         {},
         {},
         {"subRemoved S"},
         {"M elementRemoved n"}},
        // Everything reaches the manager.
        {cDMDataModel::RegisterWithoutRoot,
         true,
         false,
         {"new", "modelNew M"},
         {"M registered n", "new"},
         {"subRegistered S", "new", "modelNew S"},
         {"removed", "modelRemoved M", "subRemoved S"},
         {"M elementRemoved n", "removed"}},
        // No manager; additions are silent, removals use the model's own signals.
        {cDMDataModel::RegisterNever,
         false,
         false,
         {},
         {},
         {},
         {"subRemoved S"},
         {"M elementRemoved n"}},
    };
    kovtest::cMVAEnvironment env;
    kovtest::cModelEventLog log;
    log.watch(env.viewMgr());
    for (const cCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        log.take(); // the end of the previous case's model
        cDMDataModel model(env.mgr, "M", c.mode);
        EXPECT_EQ(log.take(), c.built);
        EXPECT_EQ(hasViewMgr(model), c.viewMgr);
        EXPECT_EQ(lists(env.viewMgr().root().lstModels(), &model), c.inRoot);
        EXPECT_EQ(model.registrationMode(), c.mode);
        log.watch(model);

        auto node = std::make_unique<tIntNode>("n");
        model.addNode(*node);
        EXPECT_EQ(log.take(), c.nodeAdded);
        auto sub = std::make_unique<cDMDataModel>("S");
        model.addModel(*sub);
        EXPECT_EQ(log.take(), c.modelAdded);

        sub.reset();
        EXPECT_EQ(log.take(), c.modelEnds);
        EXPECT_TRUE(model.lstModels().empty());
        node.reset();
        EXPECT_EQ(log.take(), c.nodeEnds);
        EXPECT_TRUE(model.lstNodes().empty());
    }
    log.take();
}

TEST(cDMDataModelTest, ApplicationWithoutViewsGivesNoViewMgr) {
    kovtest::cMVAEnvironment env(false);
    cDMDataModel model(env.mgr, "M", cDMDataModel::RegisterAtRoot);
    EXPECT_FALSE(hasViewMgr(model));
    EXPECT_TRUE(env.viewMgr().root().lstModels().empty());

    cDMDataModel alone("Alone");
    try {
        (void)alone.viewMgr();
        FAIL() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Datamodel Alone has no link to view manager!");
    }
}

TEST(cDMDataModelTest, DelayedRegistrationAnnouncesWhatIsThereWhenItsWorkRuns) {
    kovtest::cManualMainQueue queue;
    kovtest::cMVAEnvironment env;
    kovtest::cModelEventLog log;
    log.watch(env.viewMgr());
    tIntNode first("a");
    tIntNode second("b");
    cDMDataModel sub("S");
    {
        // A model that ends first leaves a work that does nothing.
        cDMDataModel gone(env.mgr, "Gone", cDMDataModel::RegisterLater);
    }
    log.take();
    const unsigned int planned =
        kovtest::cManualMainQueue::count("delayed registration of data model");
    cDMDataModel model(env.mgr, "M", cDMDataModel::RegisterLater);
    EXPECT_EQ(kovtest::cManualMainQueue::count("delayed registration of data model"), planned + 1);
    log.watch(model);
    model.addNode(first);
    model.addModel(sub);
    model.addNode(second);
    EXPECT_TRUE(log.events.empty());

    ASSERT_TRUE(kovtest::processUntil(kovtest::cManualMainQueue::queue(), [&] {
        return model.registrationMode() == cDMDataModel::RegisterWithoutRoot;
    }));
    EXPECT_EQ(log.take(), (tEvents{"subRegistered S", "M registered a", "M registered b", "new",
                                   "modelNew M"}));
    EXPECT_TRUE(env.viewMgr().root().lstModels().empty());
    model.clear();
}

TEST(cDMDataModelTest, NameOnlyModelRegistersWhenGivenAViewMgrWithRegistration) {
    kovtest::cManualMainQueue queue;
    kovtest::cMVAEnvironment env;
    kovtest::cModelEventLog log;
    log.watch(env.viewMgr());
    cDMDataModel quiet("Q");
    quiet.setViewMgr(env.viewMgr(), false);
    cDMDataModel loud("L");
    loud.setViewMgr(env.viewMgr(), true);
    EXPECT_TRUE(kovtest::processUntil(kovtest::cManualMainQueue::queue(),
                                      [&] { return !log.events.empty(); }));
    EXPECT_EQ(log.take(), (tEvents{"new", "modelNew L"}));
    EXPECT_EQ(loud.registrationMode(), cDMDataModel::RegisterWithoutRoot);
    // Both now announce their additions.
    tIntNode node("n");
    quiet.addNode(node);
    EXPECT_EQ(log.take(), tEvents{"new"});
}

TEST(cDMDataModelTest, EndingSubModelOfRegisteredParentAnnouncesInOrder) {
    kovtest::cMVAEnvironment env;
    kovtest::cModelEventLog log;
    log.watch(env.viewMgr());
    cDMDataModel parent(env.mgr, "P", cDMDataModel::RegisterWithoutRoot);
    log.watch(parent);
    log.take();
    auto sub = std::make_unique<cDMDataModel>("S", parent, nullptr);
    // Announced twice: by the parent's addition and by its own registration.
    EXPECT_EQ(log.take(), (tEvents{"subRegistered S", "new", "modelNew S", "new", "modelNew S"}));
    sub.reset();
    // The sub-model's destructor, then the parent hearing of it through sigDestroyed.
    EXPECT_EQ(log.take(),
              (tEvents{"removed", "modelRemoved S", "removed", "modelRemoved P", "subRemoved S"}));
    EXPECT_TRUE(parent.lstModels().empty());
}

// Sub-models that end in scattered order leave the list in order, however they came in:
// built under the parent, added at the front, added twice, or taken out by a caller first.
TEST(cDMDataModelTest, EndingSubModelsLeaveTheOthersInOrder) {
    constexpr int cSubs = 17;
    cDMDataModel parent("P");
    std::vector<std::unique_ptr<cDMDataModel>> subs;
    std::vector<std::string> expected;
    for (int i = 0; i < cSubs; ++i) {
        const std::string name = "s" + std::to_string(i);
        if (i % 4 == 1) {
            subs.push_back(std::make_unique<cDMDataModel>(name.c_str()));
            parent.addModel(parent.lstModels().begin(), *subs.back());
            expected.insert(expected.begin(), name);
        } else {
            subs.push_back(std::make_unique<cDMDataModel>(name.c_str(), parent, nullptr));
            expected.push_back(name);
        }
    }
    parent.addModel(*subs[6]); // listed twice
    expected.push_back("s6");
    // A caller takes s3 out: its later end must not find it again.
    for (auto it = parent.lstModels().begin(); it != parent.lstModels().end(); ++it)
        if (*it == subs[3].get()) {
            parent.lstModels().erase(it);
            break;
        }
    std::erase(expected, "s3");
    const auto names = [&parent] {
        std::vector<std::string> listed;
        for (const cDMDataModel* m : parent.lstModels())
            listed.emplace_back(m->name().c_str());
        return listed;
    };
    ASSERT_EQ(names(), expected);
    for (int k = 0; k < cSubs; ++k) {
        const int gone = (5 * k + 3) % cSubs;
        subs[gone].reset();
        std::erase(expected, "s" + std::to_string(gone));
        EXPECT_EQ(names(), expected) << "after s" << gone;
    }
    EXPECT_TRUE(parent.lstModels().empty());
    // The list indexes again what comes in afterwards.
    auto late = std::make_unique<cDMDataModel>("late", parent, nullptr);
    auto later = std::make_unique<cDMDataModel>("later", parent, nullptr);
    late.reset();
    EXPECT_EQ(names(), std::vector<std::string>{"later"});
}

TEST(cDMDataModelTest, RootForgetsTopLevelModelsThatEnd) {
    kovtest::cMVAEnvironment env;
    kovtest::cModelEventLog log;
    cDMDataModel& root = env.viewMgr().root();
    EXPECT_EQ(root.name(), "/");
    EXPECT_EQ(root.registrationMode(), cDMDataModel::RegisterNever);
    EXPECT_FALSE(env.viewMgr().isSuppressGUI());
    log.watch(root);
    auto top = std::make_unique<cDMDataModel>(env.mgr, "T", cDMDataModel::RegisterAtRoot);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(root.lstModels().begin() != root.lstModels().end() ? *root.lstModels().begin()
                                                                 : nullptr,
              top.get());
    top.reset();
    EXPECT_EQ(log.take(), tEvents{"subRemoved T"});
    EXPECT_TRUE(root.lstModels().empty());
}

TEST(cDMDataModelTest, ClearForgetsElementsSilently) {
    kovtest::cMVAEnvironment env;
    kovtest::cModelEventLog log;
    cDMDataModel model(env.mgr, "M", cDMDataModel::RegisterWithoutRoot);
    auto node = std::make_unique<tIntNode>("n");
    auto sub = std::make_unique<cDMDataModel>("S");
    model.addNode(*node);
    model.addModel(*sub);
    cDMDataModel& onDemand = model.codModel("C", cDMDataModel::CodReuse);
    log.watch(onDemand);
    log.watch(model);
    log.watch(env.viewMgr());
    model.clear();
    EXPECT_TRUE(model.lstNodes().empty());
    EXPECT_TRUE(model.lstModels().empty());
    // The on-demand model died; the model itself said nothing.
    EXPECT_EQ(log.take(), (tEvents{"removed", "modelRemoved C", "C destroyed"}));

    // The ordinary sub-model is no longer watched; the node still is, but is not listed.
    sub.reset();
    EXPECT_TRUE(log.take().empty());
    node.reset();
    EXPECT_EQ(log.take(), tEvents{"removed"});
}

TEST(cDMDataModelTest, ListenerErrorsOnAdditionPassOn) {
    kovtest::cMVAEnvironment env;
    kovtest::cModelEventLog log;
    cDMDataModel model(env.mgr, "M", cDMDataModel::RegisterWithoutRoot);
    log.watch(model);
    log.failOn = "subRegistered S";
    cDMDataModel ordinary("S");
    EXPECT_THROW(model.addModel(ordinary), kstd::cRuntimeException);
    EXPECT_TRUE(lists(model.lstModels(), &ordinary)); // stays
    model.clear();
    EXPECT_THROW(model.codModel("S", cDMDataModel::CodReuse), kstd::cRuntimeException);
    EXPECT_TRUE(model.lstModels().empty()); // an on-demand model leaves again
    EXPECT_EQ(model.tryFindModel("S", kcs::cComponentAddr(0, 0)), nullptr);

    log.failOn = "M registered n";
    tIntNode node("n");
    EXPECT_THROW(model.addNode(node), kstd::cRuntimeException);
    EXPECT_EQ(model.tryFindNode("n", kcs::cComponentAddr(0, 0)), &node);
}

TEST(cDMDataModelTest, FailedConstructionAnnouncesTheEndAndLeavesNoTrace) {
    kovtest::cMVAEnvironment env;
    kovtest::cModelEventLog log;
    log.watch(env.viewMgr());
    log.failOn = "modelNew T";
    EXPECT_THROW(cDMDataModel(env.mgr, "T", cDMDataModel::RegisterAtRoot), kstd::cRuntimeException);
    EXPECT_TRUE(env.viewMgr().root().lstModels().empty());
    EXPECT_EQ(log.take(), (tEvents{"new", "modelNew T", "removed", "modelRemoved T"}));

    cDMDataModel parent("P"); // mode 2: the parent's announcement of the addition fails
    parent.setViewMgr(env.viewMgr(), false);
    log.failOn = "modelNew S";
    EXPECT_THROW(cDMDataModel("S", parent, nullptr), kstd::cRuntimeException);
    EXPECT_TRUE(parent.lstModels().empty());
    EXPECT_EQ(log.take(), (tEvents{"new", "modelNew S", "removed", "modelRemoved S", "removed",
                                   "modelRemoved P"}));
}

/// A component the module manager gives an address.
class cTestComponent : public kcs::cAbstractComponent {
public:
    using kcs::cAbstractComponent::cAbstractComponent;
};

TEST(cDMDataModelTest, ComponentReachesFollowersAndGivesProviderLocation) {
    kovtest::cMVAEnvironment env;
    // Owned by the manager, so that they outlive the models.
    kcs::cAbstractComponent& first =
        env.mgr.addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(new cTestComponent(env.mgr)),
                             kcs::cComponentAddr());
    kcs::cAbstractComponent& second =
        env.mgr.addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(new cTestComponent(env.mgr)),
                             kcs::cComponentAddr());
    ASSERT_NE(first.address(), second.address());

    cDMDataModel model(env.mgr, "M", cDMDataModel::RegisterWithoutRoot);
    EXPECT_EQ(model.modelProviderLocation(), kcs::cComponentAddr(1, 1));
    cDMDataModel follower("F", model, nullptr);
    cDMDataModel deeper("D", follower, nullptr);
    cDMDataModel& onDemand = model.codModel("C.E", cDMDataModel::CodReuse);
    kovtest::cModelEventLog log;
    log.watch(deeper);

    model.setComponent(first);
    EXPECT_EQ(log.take(), tEvents{"componentSet"});
    EXPECT_EQ(deeper.modelProviderLocation(), first.address());
    // On-demand models answer with their owner's location, whatever their own component.
    onDemand.setComponent(second);
    EXPECT_EQ(onDemand.modelProviderLocation(), first.address());

    cDMDataModel withComponent(env.mgr, "W", second);
    EXPECT_EQ(withComponent.modelProviderLocation(), second.address());
    EXPECT_TRUE(lists(env.viewMgr().root().lstModels(), &withComponent));
}

} // namespace

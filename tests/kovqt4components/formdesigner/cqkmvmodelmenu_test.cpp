// The model assignment menu: the nodes the form parameters reach, grouped by parameter and
// sub-model, and the (key, parameter, element path) of the picked node.
#include "../../kov_core/debugcapture.h"
#include "datamodeltesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvmodelmenu/cqkmvmodelmenu.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace {

using namespace kovmodelwintest;

/// Records the picks as "key|parameter|path".
class cPickRecorder : public krmi::cConnectable {
public:
    explicit cPickRecorder(cQKMVModelMenu& menu) {
        menu.sigLocationSelected.connect(krmi::slotCall(*this, &cPickRecorder::sltPicked), 1);
    }
    piVoid sltPicked(const kstd::cAsciiString& key, const kstd::cAsciiString& parameter,
                     const kstd::cAsciiString& path) {
        picks.push_back(std::string(key.c_str()) + "|" + parameter.c_str() + "|" + path.c_str());
        return {};
    }
    std::vector<std::string> picks;
};

/// A stand-alone model with nodes a and b and the sub-model s holding node c.
struct cModelWithSub {
    cModelWithSub() {
        model.addNode(a);
        model.addNode(b);
        s.addNode(c);
    }
    kmva::cDMDataModel model{"M"};
    kmva::cDMDataModel s{"s", model, nullptr};
    tBoolNode a{"a", false};
    tIntNode b{"b", 1};
    tTextNode c{"c", kucs::cString("x")};
};

class cQKMVModelMenuTest : public ::testing::Test {
protected:
    kovformtest::cFormEnv env{false};
    QMenu popup;
};

TEST_F(cQKMVModelMenuTest, AnEmptyListGivesTheHeadingOnly) {
    popup.addAction(QStringLiteral("Before"));
    const cQKMVModelMenu menu("Model", &popup, &env.mgr, &env.args);
    EXPECT_EQ(menuText(popup), "Before, Assign to &model[Model Parameter!, -]");
    EXPECT_EQ(menu.subMenu(), popup.actions().last()->menu());
    EXPECT_TRUE(menu.keySets().empty());
}

TEST_F(cQKMVModelMenuTest, ListsSubModelsThenNodesAndReportsThePick) {
    cModelWithSub m;
    (void)env.args.setParameter("p", m.model);
    cQKMVModelMenu menu("Model", &popup, &env.mgr, &env.args);
    cPickRecorder recorder(menu);
    EXPECT_EQ(menuText(*menu.subMenu()),
              "Model Parameter!, -, &p[Model Elements!, -, &s[&c], -, &a, &b]");
    EXPECT_EQ(menu.processAction(actionAt(popup, {"Assign to model", "p", "s", "c"})), nullptr);
    EXPECT_EQ(menu.processAction(actionAt(popup, {"Assign to model", "p", "a"})), nullptr);
    EXPECT_EQ(recorder.picks, (std::vector<std::string>{"Model|p|s.c", "Model|p|a"}));
}

TEST_F(cQKMVModelMenuTest, AModelWithoutSubModelsHasNoSecondSeparator) {
    kmva::cDMDataModel model("M");
    tBoolNode a("a", true);
    tBoolNode b("b", true);
    model.addNode(a);
    model.addNode(b);
    (void)env.args.setParameter("p", model);
    const cQKMVModelMenu menu("Model", &popup, &env.mgr, &env.args);
    EXPECT_EQ(menuText(*menu.subMenu()), "Model Parameter!, -, &p[Model Elements!, -, &a, &b]");
}

TEST_F(cQKMVModelMenuTest, DeepSubModelsGiveDottedPaths) {
    cModelWithSub m;
    kmva::cDMDataModel deeper("t", m.s, nullptr);
    tBoolNode d("d", true);
    deeper.addNode(d);
    (void)env.args.setParameter("p", m.model);
    cQKMVModelMenu menu("Key", &popup, &env.mgr, &env.args);
    cPickRecorder recorder(menu);
    EXPECT_EQ(menuText(*menu.subMenu()),
              "Model Parameter!, -, &p[Model Elements!, -, &s[&t[&d], -, &c], -, &a, &b]");
    (void)menu.processAction(actionAt(popup, {"Assign to model", "p", "s", "t", "d"}));
    EXPECT_EQ(recorder.picks, std::vector<std::string>{"Key|p|s.t.d"});
}

TEST_F(cQKMVModelMenuTest, ACancelOrAForeignActionEmitsNothing) {
    cModelWithSub m;
    (void)env.args.setParameter("p", m.model);
    cQKMVModelMenu menu("Model", &popup, &env.mgr, &env.args);
    cPickRecorder recorder(menu);
    EXPECT_EQ(menu.processAction(nullptr), nullptr);
    QAction* const heading = actionAt(popup, {"Assign to model", "Model Parameter"});
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(menu.processAction(heading), heading);
    QAction other(QStringLiteral("Other"));
    EXPECT_EQ(menu.processAction(&other), &other);
    EXPECT_TRUE(recorder.picks.empty());
}

TEST_F(cQKMVModelMenuTest, TwoParametersOnOneModelListItsNodesTwice) {
    cModelWithSub m;
    (void)env.args.setParameter("p", m.model);
    (void)env.args.setParameter("q", m.model);
    (void)env.args.addParameter("unset");
    cQKMVModelMenu menu("Model", &popup, &env.mgr, &env.args);
    cPickRecorder recorder(menu);
    EXPECT_EQ(menuText(*menu.subMenu()),
              "Model Parameter!, -, &p[Model Elements!, -, &s[&c], -, &a, &b], "
              "&q[Model Elements!, -, &s[&c], -, &a, &b], &unset[Model Elements!, -]");
    EXPECT_EQ(countOf(menu.keySets()), 6U);
    (void)menu.processAction(actionAt(popup, {"Assign to model", "q", "b"}));
    EXPECT_EQ(recorder.picks, std::vector<std::string>{"Model|q|b"});
}

TEST_F(cQKMVModelMenuTest, AParameterBoundByNameFindsItsModelBelowTheRoot) {
    cModelTestApp app;
    auto& doc = app.add<cModelComponent>("Doc", "DocHub");
    kmva::cDMDataModel& job = doc.addModel("Job");
    kmva::cDMDataModel& state = doc.addSubModel(job, "State");
    (void)doc.addNode<tBoolNode>(state, "Busy", true);
    (void)app.global.setParameter("job", doc.address(), "Job");
    (void)app.global.setParameter("state", doc.address(), "Job.State");
    (void)app.global.setParameter("lost", doc.address(), "Gone");
    kovtest::cDebugCapture debug;
    const cQKMVModelMenu menu("Model", &popup, &app.views, &app.global);
    EXPECT_EQ(menuText(*menu.subMenu()),
              "Model Parameter!, -, &job[Model Elements!, -, &State[&Busy], -], "
              "&state[Model Elements!, -, &Busy], &lost[Model Elements!, -]");
    EXPECT_TRUE(debug.contains("** cQKMVModelMenu::buildMenu **")) << debug.text();
    EXPECT_TRUE(debug.contains(" Prm: lost")) << debug.text();
    EXPECT_TRUE(debug.contains(" Mdl: Job.State")) << debug.text();
}

} // namespace

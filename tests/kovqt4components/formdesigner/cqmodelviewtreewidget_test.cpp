// The data model tree window: the registered models by providing component, with their
// nodes (name, type, value) and sub-models, following models and nodes as they come and go.
#include "../../kov_core/debugcapture.h"
#include "datamodeltesthelpers.h"
#include "kov_core/std/cabstractexception.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvtreeviewwidget/cdatamodeltreewidgetitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvtreeviewwidget/cnodetreewidgetitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvtreeviewwidget/cqmodelviewtreewidget.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace kovmodelwintest;
using tLines = std::vector<std::string>;

class cQModelViewTreeWidgetTest : public ::testing::Test {
protected:
    /// The component row's text of c.
    static std::string row(const cModelComponent& c) {
        return std::string(c.info().context().c_str()) + " (\"" + c.info().name().c_str() + "\"@" +
               c.address().toString().c_str() + ")";
    }

    cModelTestApp app;
    cModelComponent& doc = app.add<cModelComponent>("Doc", "DocHub");
};

TEST_F(cQModelViewTreeWidgetTest, ShowsTheModelsThereAreAndFollowsNewOnes) {
    kmva::cDMDataModel& job = doc.addModel("Job");
    (void)doc.addNode<tBoolNode>(job, "Busy", false);
    (void)doc.addSubModel(job, "State");
    cQModelViewTreeWidget tree(nullptr, &app.views);
    EXPECT_EQ(tree.headerItem()->text(0).toStdString(), "Data Models");
    EXPECT_EQ(tree.columnCount(), 1);
    EXPECT_EQ(treeLines(tree),
              (tLines{row(doc), "  Job", "    Busy : piBool = \"false\"", "    State"}));
    // Grown while open: nodes and sub-models are appended, a new component gets its row.
    (void)doc.addNode<tIntNode>(job, "Count", 3);
    kmva::cDMDataModel& buffer = doc.addSubModel(job, "Buffer");
    (void)doc.addNode<tTextNode>(buffer, "Name", kucs::cString("flash"));
    auto& probe = app.add<cModelComponent>("Probe", "DMProbe");
    (void)probe.addModel("Test");
    EXPECT_EQ(treeLines(tree), (tLines{row(doc), "  Job", "    Busy : piBool = \"false\"",
                                       "    State", "    Count : piInt64 = 3", "    Buffer",
                                       "      Name : cString = \"flash\"", row(probe), "  Test"}));
    EXPECT_EQ(tree.componentCount(), 2U);
}

TEST_F(cQModelViewTreeWidgetTest, TwoModelsOfAComponentShareItsRowWhichGoesWithTheSecond) {
    cQModelViewTreeWidget tree(nullptr, &app.views);
    kmva::cDMDataModel& first = doc.addModel("First");
    kmva::cDMDataModel& second = doc.addModel("Second");
    EXPECT_EQ(treeLines(tree), (tLines{row(doc), "  First", "  Second"}));
    doc.destroy(first);
    EXPECT_EQ(treeLines(tree), (tLines{row(doc), "  Second"}));
    doc.destroy(second);
    EXPECT_TRUE(treeLines(tree).empty());
    EXPECT_EQ(tree.componentCount(), 0U);
    // A component that comes back gets a new row.
    (void)doc.addModel("Third");
    EXPECT_EQ(treeLines(tree), (tLines{row(doc), "  Third"}));
}

TEST_F(cQModelViewTreeWidgetTest, ARepeatedRegistrationShowsOnce) {
    kmva::cDMDataModel& job = doc.addModel("Job");
    tBoolNode& busy = doc.addNode<tBoolNode>(job, "Busy", true);
    cQModelViewTreeWidget tree(nullptr, &app.views);
    (void)tree.sltDataModelRegistered(job);
    auto* const jobRow = static_cast<cDataModelTreeWidgetItem*>(tree.topLevelItem(0)->child(0));
    ASSERT_EQ(jobRow->dataModel(), &job);
    (void)jobRow->sltNodeRegistered(job, busy);
    EXPECT_EQ(treeLines(tree), (tLines{row(doc), "  Job", "    Busy : piBool = \"true\""}));
    // The model still leaves once.
    doc.destroy(job);
    EXPECT_TRUE(treeLines(tree).empty());
}

TEST_F(cQModelViewTreeWidgetTest, NodeRowsShowNameTypeAndValue) {
    kmva::cDMDataModel& m = doc.addModel("M");
    tBoolNode& flag = doc.addNode<tBoolNode>(m, "flag", true);
    (void)doc.addNode<tIntNode>(m, "count", -42);
    (void)doc.addNode<tDoubleNode>(m, "ratio", 2.5);
    tTextNode& empty = doc.addNode<tTextNode>(m, "empty", kucs::cString());
    (void)doc.addNode<tTextNode>(m, "umlaut", kucs::cString(u"gr\u00fc\u00df"));
    tBytesNode& bytes = doc.addNode<tBytesNode>(m, "bytes", kstd::tArray<char>());
    tIntNode& hidden = doc.addNode<tIntNode>(m, "hidden", 7);
    hidden.properties().setReadable(false);
    cQModelViewTreeWidget tree(nullptr, &app.views);
    const std::string bytesType = bytes.typeName().c_str();
    EXPECT_EQ(treeLines(tree),
              (tLines{row(doc), "  M", "    flag : piBool = \"true\"", "    count : piInt64 = -42",
                      "    ratio : piDouble = 2.5", "    empty : cString = \"\"",
                      "    umlaut : cString = \"gr\xc3\xbc\xc3\x9f\"", "    bytes : " + bytesType,
                      "    hidden : piInt64"}));
    // Rows follow value changes.
    flag = false;
    empty = kucs::cString("set");
    const tLines lines = treeLines(tree);
    EXPECT_EQ(lines[2], "    flag : piBool = \"false\"");
    EXPECT_EQ(lines[5], "    empty : cString = \"set\"");
}

TEST_F(cQModelViewTreeWidgetTest, NodesAndSubModelsLeaveAtOnce) {
    kmva::cDMDataModel& job = doc.addModel("Job");
    tBoolNode& busy = doc.addNode<tBoolNode>(job, "Busy", true);
    (void)doc.addNode<tIntNode>(job, "Count", 1);
    kmva::cDMDataModel& state = doc.addSubModel(job, "State");
    kmva::cDMDataModel& deep = doc.addSubModel(state, "Deep");
    (void)doc.addNode<tIntNode>(deep, "Level", 2);
    (void)doc.addSubModel(job, "Log");
    cQModelViewTreeWidget tree(nullptr, &app.views);
    doc.destroy(busy);
    EXPECT_EQ(treeLines(tree), (tLines{row(doc), "  Job", "    Count : piInt64 = 1", "    State",
                                       "      Deep", "        Level : piInt64 = 2", "    Log"}));
    // The sub-model goes with its subtree; the nodes below it live on without rows.
    doc.destroy(state);
    EXPECT_EQ(treeLines(tree), (tLines{row(doc), "  Job", "    Count : piInt64 = 1", "    Log"}));
    doc.destroy(deep);
    EXPECT_EQ(treeLines(tree).size(), 4U);
    // A view node that loses its model node becomes invalid and leaves, though it lives on.
    auto source = std::make_unique<tIntNode>("Source", 9);
    tIntNode view(*source);
    job.addNode(view);
    EXPECT_EQ(treeLines(tree).back(), "    Source : piInt64 = 9");
    source.reset();
    EXPECT_EQ(treeLines(tree), (tLines{row(doc), "  Job", "    Count : piInt64 = 1", "    Log"}));
}

TEST_F(cQModelViewTreeWidgetTest, AWindowEndsBeforeAndAfterItsModels) {
    kmva::cDMDataModel& job = doc.addModel("Job");
    (void)doc.addNode<tBoolNode>(job, "Busy", true);
    { const cQModelViewTreeWidget tree(nullptr, &app.views); }
    auto tree = std::make_unique<cQModelViewTreeWidget>(nullptr, &app.views);
    app.componentMgr().removeAllComponentsNow();
    EXPECT_TRUE(treeLines(*tree).empty());
    tree.reset();
}

TEST_F(cQModelViewTreeWidgetTest, AProviderWithoutComponentFailsAndLeavesUpdatesOn) {
    cQModelViewTreeWidget tree(nullptr, &app.views);
    ksa::cReferenceFrame none;
    cModelComponent stray(app.componentMgr(), none, "Stray", "Stray");
    EXPECT_THROW((void)stray.addModel("Orphan"), kstd::cAbstractException);
    EXPECT_TRUE(tree.updatesEnabled());
    EXPECT_EQ(tree.componentCount(), 0U);
    // The registration failed, so the model is not at the root; a later model still shows.
    (void)doc.addModel("Job");
    EXPECT_EQ(treeLines(tree), (tLines{row(doc), "  Job"}));
    EXPECT_TRUE(tree.updatesEnabled());
}

TEST_F(cQModelViewTreeWidgetTest, ActivatingARowChangesNothing) {
    kmva::cDMDataModel& job = doc.addModel("Job");
    (void)doc.addNode<tBoolNode>(job, "Busy", true);
    cQModelViewTreeWidget tree(nullptr, &app.views);
    tree.expandAll();
    const tLines before = treeLines(tree);
    QTreeWidgetItem* const busy = tree.topLevelItem(0)->child(0)->child(0);
    tree.setCurrentItem(busy);
    Q_EMIT tree.itemActivated(busy, 0);
    EXPECT_EQ(treeLines(tree), before);
    EXPECT_TRUE((*job.lstNodes().begin())->isValid());
    // Two slots of its own; the framework base by its name.
    EXPECT_EQ(tree.metaObject()->methodCount() - QTreeWidget::staticMetaObject.methodCount(), 2);
    EXPECT_STREQ(tree.metaObject()->className(), "cQModelViewTreeWidget");
    EXPECT_EQ(tree.qt_metacast("krmi::cConnectable"), static_cast<krmi::cConnectable*>(&tree));
}

TEST_F(cQModelViewTreeWidgetTest, AnInvalidNodeShowsAnEmptyRowWithAWarning) {
    kmva::cDMDataModel& m = doc.addModel("M");
    tBoolNode detached;
    kovtest::cDebugCapture debug;
    QTreeWidgetItem parent;
    const cNodeTreeWidgetItem row(&parent, &detached);
    EXPECT_TRUE(row.text(0).isEmpty());
    EXPECT_TRUE(debug.contains("+++ WARNING: Node ??? has no object!")) << debug.text();
    (void)m;
}

} // namespace

// The tree view: a Qt tree kept in step with a tree-table node row by row, the header, the
// value's current row, the row paths and columns it reports and forms embedded in cells.
#include "docktest.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "mva2/kov_mva/model/ctreeview.h"
#include "mva2/kov_mva/view/cdvform.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace {

using namespace kovviewtest;

/// The node "Root.Dev.tree" and the nodes of "Root.Dev" the view's interaction properties
/// are bound to (argument "dev").
class TreeViewTest : public cDockTest {
protected:
    TreeViewTest() {
        ksa::cReferenceFrame none;
        app.mgr.loadDataViewElement(plugInPath("KPQtKMVTreePane"), none);
        for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
                 &tree, &currentChanged, &doubleClick, &currentPath, &currentColumn,
                 &selectedColumn})
            devModel.addNode(*node);
    }
    ~TreeViewTest() override { form.reset(); }

    /// The view of a dialog with the element bound to "tree", with more properties (written
    /// after "TranslateItems", in the order the element reads them).
    QTreeWidget* build(cProps more = cProps()) {
        more.bound("CurrentChanged", "dev", "currentChanged")
            .bound("DoubleClick", "dev", "doubleClick")
            .bound("CurrentPath", "dev", "currentPath")
            .bound("CurrentColumn", "dev", "currentColumn")
            .bound("SelectedColumn", "dev", "selectedColumn");
        const tWrite props = [w = more.write()](ksa::cAbstractSerializer& s) {
            s.newLabel("Model");
            ksa::cContext context(s.newContext(nullptr));
            kmva::cDMDataModelDescriptor("dev", "tree") >> s;
            context.release();
            w(s);
        };
        form = buildDialog({{"VBox", {{"TreeView", {}, "", "", props}}, "", "", {}}});
        return form ? form->findChild<QTreeWidget*>() : nullptr;
    }

    /// Two header cells, three top-level rows "r0".."r2", each with two children "rI.0" and
    /// "rI.1" of two cells ("rI.J" and "cI.J").
    void fill() {
        cTreeView& value = tree.object();
        value.header().addItem(cTreeView::cItem("Name"));
        value.header().addItem(cTreeView::cItem("Value"));
        for (int i = 0; i < 3; ++i) {
            cTreeView::cRow& row = value.root().addRow();
            row.addItem(cTreeView::cItem(("r" + std::to_string(i)).c_str()));
            for (int j = 0; j < 2; ++j) {
                cTreeView::cRow& child = row.addRow();
                const std::string at = std::to_string(i) + "." + std::to_string(j);
                child.addItem(cTreeView::cItem(("r" + at).c_str()));
                child.addItem(cTreeView::cItem(("c" + at).c_str()));
            }
        }
        tree.submit();
    }

    tTreeViewNode tree{"tree"};
    tStringNode currentChanged{"currentChanged"};
    tStringNode doubleClick{"doubleClick"};
    tStringNode currentPath{"currentPath"};
    tIntNode currentColumn{"currentColumn"};
    tIntNode selectedColumn{"selectedColumn"};
    kmva::cDMDataModel& devModel = makeDev().model;
    std::unique_ptr<cKQ4AppWidget> form;
};

TEST_F(TreeViewTest, ShowsHeaderAndRowsExpanded) {
    fill();
    QTreeWidget* const view = build();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isHeaderHidden());
    EXPECT_EQ(view->headerItem()->text(1).toStdString(), "Value");
    ASSERT_EQ(view->topLevelItemCount(), 3);
    QTreeWidgetItem* const r2 = view->topLevelItem(2);
    EXPECT_EQ(r2->text(0).toStdString(), "r2");
    EXPECT_TRUE(r2->isExpanded());
    ASSERT_EQ(r2->childCount(), 2);
    EXPECT_EQ(r2->child(1)->text(1).toStdString(), "c2.1");
    EXPECT_TRUE(view->isEnabled());
}

TEST_F(TreeViewTest, AHeaderWithoutCellsOrShowHeaderFalseHidesTheHeader) {
    tree.object().root().addRow().addItem(cTreeView::cItem("only"));
    tree.submit();
    QTreeWidget* view = build();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isHeaderHidden());
    EXPECT_EQ(view->topLevelItem(0)->text(0).toStdString(), "only");
    tree.object().header().addItem(cTreeView::cItem("Name"));
    tree.submit();
    EXPECT_FALSE(view->isHeaderHidden());
    form.reset();
    view = build(cProps().flag("ShowHeader", false));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isHeaderHidden());
}

TEST_F(TreeViewTest, ChangesRefillOnlyTheRowsTheyTouch) {
    fill();
    QTreeWidget* const view = build();
    ASSERT_NE(view, nullptr);
    // Marks that a refill of their rows would overwrite.
    QTreeWidgetItem* const r0 = view->topLevelItem(0);
    r0->setText(0, "mark0");
    view->topLevelItem(1)->child(0)->setText(0, "mark1.0");
    // Appending a row adds one expanded top-level item.
    tree.object().root().addRow().addItem(cTreeView::cItem("r3"));
    tree.submit();
    ASSERT_EQ(view->topLevelItemCount(), 4);
    EXPECT_EQ(view->topLevelItem(3)->text(0).toStdString(), "r3");
    EXPECT_TRUE(view->topLevelItem(3)->isExpanded());
    EXPECT_EQ(view->topLevelItem(0), r0);
    EXPECT_EQ(r0->text(0).toStdString(), "mark0");
    EXPECT_EQ(view->topLevelItem(1)->child(0)->text(0).toStdString(), "mark1.0");
    // Changing one cell refills that row alone (and the rows holding it).
    tree.object().root().child(2).child(1).item(1).setText("changed");
    tree.submit();
    EXPECT_EQ(view->topLevelItem(2)->child(1)->text(1).toStdString(), "changed");
    EXPECT_EQ(r0->text(0).toStdString(), "mark0");
    EXPECT_EQ(view->topLevelItem(1)->child(0)->text(0).toStdString(), "mark1.0");
    // Removing a row deletes its item; the rows after it move up and are filled again.
    tree.object().removeRow(tree.object().root(), 1);
    tree.submit();
    ASSERT_EQ(view->topLevelItemCount(), 3);
    EXPECT_EQ(view->topLevelItem(1)->child(1)->text(1).toStdString(), "changed");
    EXPECT_EQ(view->topLevelItem(2)->text(0).toStdString(), "r3");
    EXPECT_EQ(view->topLevelItem(2)->childCount(), 0);
}

TEST_F(TreeViewTest, ClickingAnItemWritesItsPathAndMakesItsRowCurrent) {
    fill();
    QTreeWidget* const view = build();
    ASSERT_NE(view, nullptr);
    currentColumn = std::int64_t{7};
    view->setCurrentItem(view->topLevelItem(2)->child(1));
    runQueue();
    EXPECT_EQ(text(currentPath.value()), "1/2");
    EXPECT_EQ(text(currentChanged.value()), "1/2");
    EXPECT_EQ(currentColumn.value(), 0);
    EXPECT_EQ(&tree.value().current(), &tree.value().root().child(2).child(1));
    // The value's current row, changed by its owner, moves the current item.
    tree.object().setCurrent(tree.object().root().child(0));
    tree.object().root().child(0).item(0).setText("r0!");
    tree.submit();
    EXPECT_EQ(view->currentItem(), view->topLevelItem(0));
}

TEST_F(TreeViewTest, ActivatingACellWritesItsPathAndColumn) {
    fill();
    QTreeWidget* const view = build();
    ASSERT_NE(view, nullptr);
    QTreeWidgetItem* const item = view->topLevelItem(1)->child(0);
    Q_EMIT view->itemActivated(item, 3);
    runQueue();
    EXPECT_EQ(text(currentPath.value()), "0/1");
    EXPECT_EQ(text(doubleClick.value()), "0/1");
    EXPECT_EQ(selectedColumn.value(), 3);
    // The value's current row stays.
    EXPECT_EQ(&tree.value().current(), &tree.value().root());
}

TEST_F(TreeViewTest, WritingCurrentPathSelectsTheDeepestExistingRow) {
    fill();
    QTreeWidget* const view = build();
    ASSERT_NE(view, nullptr);
    currentPath = kucs::cString("5/0");
    EXPECT_EQ(view->currentItem(), view->topLevelItem(0));
    currentPath = kucs::cString("1/1");
    EXPECT_EQ(view->currentItem(), view->topLevelItem(1)->child(1));
    // A path of no numbers changes nothing.
    currentPath = kucs::cString("x/y");
    EXPECT_EQ(view->currentItem(), view->topLevelItem(1)->child(1));
}

TEST_F(TreeViewTest, ACellWithAFormShowsIt) {
    tree.object().header().addItem(cTreeView::cItem("Name"));
    tree.object().header().addItem(cTreeView::cItem("Form"));
    kstd::tSharedObject<kmva::cDVForm> page(new kmva::cDVForm);
    page->loadFromFile(kucs::cString("dockpageone.xui"));
    cTreeView::cRow& row = tree.object().root().addRow();
    row.addItem(cTreeView::cItem("text"));
    cTreeView::cItem cell("hidden");
    cell.setForm(page);
    row.addItem(cell);
    tree.submit();
    QTreeWidget* const view = build();
    ASSERT_NE(view, nullptr);
    QWidget* const inside = view->itemWidget(view->topLevelItem(0), 1);
    ASSERT_NE(inside, nullptr);
    const auto* const label = inside->findChild<QLabel*>(QStringLiteral("pageone"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "Page one");
    EXPECT_EQ(view->itemWidget(view->topLevelItem(0), 0), nullptr);
}

TEST_F(TreeViewTest, TranslatesItemsAndFillsThemAgainWhenTheLanguageChanges) {
    const cTreeView::cItem greeting{kucs::cLIMessage(kstd::cAsciiString("greeting"))};
    tree.object().header().addItem(greeting);
    tree.object().root().addRow().addItem(greeting);
    tree.submit();
    QTreeWidget* const view = build(cProps().flag("TranslateItems", true));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->topLevelItem(0)->text(0).toStdString(), "greeting");
    locale.translator().addTranslation("greeting", kucs::cString("Hallo"));
    locale.sigLocaleChanged();
    // Every text, also of rows that did not change.
    EXPECT_EQ(view->topLevelItem(0)->text(0).toStdString(), "Hallo");
    EXPECT_EQ(view->headerItem()->text(0).toStdString(), "Hallo");
}

} // namespace

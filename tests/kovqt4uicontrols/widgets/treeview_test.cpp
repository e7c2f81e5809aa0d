// The tree view: a Qt tree kept in step with a tree-table node row by row, the header, the
// value's current row, the row paths and columns it reports and forms embedded in cells.
#include "docktest.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "mva2/kov_mva/model/ctreeview.h"
#include "mva2/kov_mva/view/cdvform.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <random>
#include <string>
#include <vector>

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

    /// Whether view shows the value of tree: as many items as rows at every level, and in
    /// each visible column the untranslated text of the row's cell, or nothing.
    void expectShows(const QTreeWidget& view) {
        struct cPending {
            const QTreeWidgetItem* item;
            const cTreeView::cRow* row;
            std::string path;
        };
        std::vector<cPending> pending{{view.invisibleRootItem(), &tree.value().root(), ""}};
        while (!pending.empty()) {
            const cPending at = pending.back();
            pending.pop_back();
            ASSERT_EQ(at.item->childCount(), static_cast<int>(at.row->childCount())) << at.path;
            for (unsigned int i = 0; i < at.row->childCount(); ++i) {
                const QTreeWidgetItem* const item = at.item->child(static_cast<int>(i));
                const cTreeView::cRow& row = at.row->child(i);
                const std::string path = std::to_string(i) + (at.path.empty() ? "" : "/") + at.path;
                for (int column = 0; column < view.columnCount(); ++column) {
                    kucs::cString expected;
                    if (static_cast<unsigned int>(column) < row.itemCount())
                        row.item(static_cast<unsigned int>(column)).text().untranslated(expected);
                    EXPECT_EQ(item->text(column).toStdString(), text(expected))
                        << "row " << path << " column " << column;
                }
                pending.push_back({item, &row, path});
            }
        }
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
    // The row goes; the next one, of one cell, moves into its item: the form goes too.
    tree.object().root().addRow().addItem(cTreeView::cItem("next"));
    tree.submit();
    tree.object().removeRow(tree.object().root(), 0);
    tree.submit();
    ASSERT_EQ(view->topLevelItemCount(), 1);
    EXPECT_EQ(view->topLevelItem(0)->text(0).toStdString(), "next");
    EXPECT_EQ(view->itemWidget(view->topLevelItem(0), 1), nullptr);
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

// The column titles are translated also when the items are not (module names, paths).
TEST_F(TreeViewTest, TheHeaderIsTranslatedWithoutTranslateItems) {
    const cTreeView::cItem greeting{kucs::cLIMessage(kstd::cAsciiString("greeting"))};
    tree.object().header().addItem(greeting);
    tree.object().root().addRow().addItem(greeting);
    tree.submit();
    QTreeWidget* const view = build();
    ASSERT_NE(view, nullptr);
    locale.translator().addTranslation("greeting", kucs::cString("Hallo"));
    locale.sigLocaleChanged();
    EXPECT_EQ(view->headerItem()->text(0).toStdString(), "Hallo");
    EXPECT_EQ(view->topLevelItem(0)->text(0).toStdString(), "greeting");
}

// One submit after many changes: cells, appended rows and removed rows at several levels.
TEST_F(TreeViewTest, ManyChangesInOneSubmitAreAllShown) {
    fill();
    QTreeWidget* const view = build();
    ASSERT_NE(view, nullptr);
    view->topLevelItem(0)->setText(0, "mark0");
    view->topLevelItem(2)->child(1)->setText(0, "mark2.1");
    cTreeView& value = tree.object();
    value.root().child(2).child(1).item(1).setText("changed");
    value.root().child(2).child(0).item(1).setText("50\\% done"); // an escape: "50% done"
    value.root().child(1).addRow().addItem(cTreeView::cItem("r1.2"));
    value.root().child(1).child(2).addRow().addItem(cTreeView::cItem("r1.2.0"));
    value.removeRow(value.root().child(1), 0);
    value.root().addRow().addItem(cTreeView::cItem("r3"));
    value.root().child(3).item(0).setText("r3!");
    value.root().child(0).addItem(cTreeView::cItem("c0"));
    tree.submit();
    // Cells that did not change keep what they show (here the marks, taken away again).
    EXPECT_EQ(view->topLevelItem(0)->text(0).toStdString(), "mark0");
    EXPECT_EQ(view->topLevelItem(2)->child(1)->text(0).toStdString(), "mark2.1");
    view->topLevelItem(0)->setText(0, "r0");
    view->topLevelItem(2)->child(1)->setText(0, "r2.1");
    expectShows(*view);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(view->topLevelItem(2)->child(0)->text(1).toStdString(), "50% done");
    EXPECT_EQ(view->topLevelItem(1)->child(1)->child(0)->text(0).toStdString(), "r1.2.0");
    EXPECT_TRUE(view->topLevelItem(3)->isExpanded());
    // The rows shown know their versions again: removing the last row leaves them alone, the
    // rows above a change included.
    view->topLevelItem(0)->setText(0, "mark0");
    view->topLevelItem(2)->setText(0, "mark2");
    value.removeRow(value.root(), 3);
    tree.submit();
    EXPECT_EQ(view->topLevelItem(0)->text(0).toStdString(), "mark0");
    EXPECT_EQ(view->topLevelItem(2)->text(0).toStdString(), "mark2");
    view->topLevelItem(0)->setText(0, "r0");
    view->topLevelItem(2)->setText(0, "r2");
    // Removing the first row moves the later ones up: they show their new rows.
    value.removeRow(value.root(), 0);
    value.clearRow(value.root().child(0));
    tree.submit();
    expectShows(*view);
}

// More changes than the journal holds between two refreshes: the view compares every row.
TEST_F(TreeViewTest, AnOverflowedJournalStillShowsEveryChange) {
    fill();
    QTreeWidget* const view = build();
    ASSERT_NE(view, nullptr);
    cTreeView& value = tree.object();
    cTreeView::cItem& cell = value.root().child(0).child(1).item(1);
    for (std::size_t i = 0; i <= 2 * cTreeViewJournal::cCapacity; ++i)
        cell.setText(("text " + std::to_string(i)).c_str());
    value.root().child(2).addRow().addItem(cTreeView::cItem("r2.2"));
    tree.submit();
    ASSERT_NO_FATAL_FAILURE(expectShows(*view));
    EXPECT_EQ(view->topLevelItem(2)->childCount(), 3);
    // And a whole tree set into the node, whose rows may carry the ids of the old ones.
    cTreeView replacement;
    replacement.header().addItem(cTreeView::cItem("Name"));
    replacement.root().addRow().addItem(cTreeView::cItem("new0"));
    replacement.root().child(0).addRow().addItem(cTreeView::cItem("new0.0"));
    tree = replacement;
    ASSERT_NO_FATAL_FAILURE(expectShows(*view));
    EXPECT_EQ(view->topLevelItem(0)->text(0).toStdString(), "new0");
}

// Random changes submitted in random batches, shown by a view bound from the start and by
// one bound later (each reads the journal from its own last refresh); both always show the
// value. Fixed seed.
TEST_F(TreeViewTest, RandomChangesAreShownAsTheValueHoldsThem) {
    fill();
    QTreeWidget* const first = build();
    ASSERT_NE(first, nullptr);
    std::unique_ptr<cKQ4AppWidget> firstForm = std::move(form);
    QTreeWidget* second = nullptr;
    std::mt19937 random(92);
    const auto below = [&random](std::size_t n) {
        return static_cast<unsigned int>(
            std::uniform_int_distribution<std::size_t>(0, n - 1)(random));
    };
    int serial = 0;
    const auto next = [&serial]() { return "t" + std::to_string(serial++); };
    cTreeView& value = tree.object();
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round == 100) {
            second = build();
            ASSERT_NE(second, nullptr);
        }
        // Every row but the root, depth first.
        std::vector<cTreeView::cRow*> rows;
        std::vector<cTreeView::cRow*> pending{&value.root()};
        while (!pending.empty()) {
            cTreeView::cRow* const row = pending.back();
            pending.pop_back();
            if (row != &value.root())
                rows.push_back(row);
            for (unsigned int i = 0; i < row->childCount(); ++i)
                pending.push_back(&row->child(i));
        }
        // Now and then more cell changes than the journal holds.
        const bool overflow = round % 50 == 49;
        const unsigned int changes = overflow ? 3000 : 1 + below(4);
        for (unsigned int c = 0; c < changes; ++c) {
            const unsigned int kind = overflow ? 5 : below(10);
            cTreeView::cRow& row = rows.empty() || (!overflow && below(4) == 0)
                                       ? value.root()
                                       : *rows[below(rows.size())];
            if (kind < 3 && rows.size() < 60) {
                cTreeView::cRow& added = row.addRow();
                added.addItem(cTreeView::cItem(next().c_str()));
                if (below(2) == 0)
                    added.addItem(cTreeView::cItem(next().c_str()));
                rows.push_back(&added);
            } else if (kind < 7 && &row != &value.root() && row.itemCount() > 0) {
                row.item(below(row.itemCount())).setText(next().c_str());
            } else if (kind < 8 && &row != &value.root() && row.itemCount() < 3) {
                row.addItem(cTreeView::cItem(next().c_str()));
            } else if (kind < 9 && row.childCount() > 0) {
                value.removeRow(row, below(row.childCount()));
                rows.clear(); // rows below may be gone: no more changes this round
                break;
            } else if (row.childCount() > 0 && below(4) == 0) {
                value.clearRow(row);
                rows.clear();
                break;
            }
        }
        if (round % 60 == 59) {
            const cTreeView copy(value);
            tree = copy;
        } else {
            tree.submit();
        }
        ASSERT_NO_FATAL_FAILURE(expectShows(*first));
        if (second != nullptr) {
            ASSERT_NO_FATAL_FAILURE(expectShows(*second));
        }
        if (HasFailure())
            return;
    }
}

} // namespace

// The data-model tree: one item per sub-model below the root model, following registrations
// and removals, labels from the models, the stop element, the paths of the activated and the
// current item, selection by path and the collapse and expand triggers.
#include "docktest.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using namespace kovviewtest;

/// A group "Root.Grp" (argument "grp") whose sub-models a test makes and destroys by path,
/// and the nodes of "Root.Dev" (argument "dev") the tree's properties are bound to.
class ModelTreeTest : public cDockTest {
protected:
    ModelTreeTest() {
        ksa::cReferenceFrame none;
        app.mgr.loadDataViewElement(plugInPath("KPQtKMVModelTree"), none);
        args.setParameter("grp", kcs::cComponentAddr(0, 0), "Root.Grp");
        for (kmva::cAbstractNodeUI* node :
             std::initializer_list<kmva::cAbstractNodeUI*>{&selected, &focused, &collapse, &expand})
            devModel.addNode(*node);
    }
    ~ModelTreeTest() override { form.reset(); }

    /// Makes the sub-model path ("b.d") below the group; its parent must exist.
    kmva::cDMDataModel& add(const std::string& path) { return subModels.add(path); }
    /// Destroys the sub-model path and the ones below it.
    void drop(const std::string& path) { subModels.drop(path); }

    /// The tree of a dialog with the element of props (root "grp", paths bound to "dev").
    QTreeWidget* build(cProps props) {
        props.bound("selected", "dev", "selected")
            .bound("focused", "dev", "focused")
            .bound("collapseAll", "dev", "collapse")
            .bound("expandAll", "dev", "expand");
        form = buildDialog({{"VBox", {{"ModelViewTree", {}, "", "", props.write()}}, "", "", {}}});
        if (!form)
            return nullptr;
        return form->findChild<QTreeWidget*>();
    }
    static cProps group() { return cProps().text("rootModelPath", "grp"); }

    /// The texts of item and its parents from the top, joined by "/".
    static std::string pathOf(const QTreeWidgetItem* item) {
        std::string t = item->text(0).toStdString();
        for (const QTreeWidgetItem* at = item->parent(); at != nullptr; at = at->parent())
            t = at->text(0).toStdString() + "/" + t;
        return t;
    }
    /// Every item depth first as pathOf.
    static std::vector<std::string> items(QTreeWidget& tree) {
        std::vector<std::string> out;
        for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it)
            out.push_back(pathOf(*it));
        return out;
    }
    /// The first item whose pathOf is path ("b/d"), or null.
    static QTreeWidgetItem* item(QTreeWidget& tree, const std::string& path) {
        for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it) {
            if (pathOf(*it) == path)
                return *it;
        }
        return nullptr;
    }

    kmva::cDMDataModel grp{"Grp", root, nullptr};
    kmva::cDMDataModel devModel{"Dev", root, nullptr};
    tStringNode selected{"selected"};
    tStringNode focused{"focused"};
    tVoidNode collapse{"collapse"};
    tVoidNode expand{"expand"};
    cSubModels subModels{grp};
    std::unique_ptr<cKQ4AppWidget> form;
};

TEST_F(ModelTreeTest, ShowsTheSubModelsByNameOrByTheirLabelNode) {
    add("a");
    kmva::cDMDataModel& b = add("b");
    add("b.c");
    tStringNode label{"label", kucs::cString("Bee")};
    b.addNode(label);
    QTreeWidget* tree = build(group());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(items(*tree), (std::vector<std::string>{"a", "b", "b/c"}));
    form.reset();
    // With "useNames" a model without a "label" string node shows no text.
    tree = build(group().flag("useNames", true));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(items(*tree), (std::vector<std::string>{"", "Bee", "Bee/"}));
}

TEST_F(ModelTreeTest, FollowsRegistrationsAndRemovals) {
    add("a");
    QTreeWidget* const tree = build(group());
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* const a = item(*tree, "a");
    add("b");
    add("b.c");
    add("a.x");
    EXPECT_EQ(items(*tree), (std::vector<std::string>{"a", "a/x", "b", "b/c"}));
    // Items are kept, not rebuilt.
    EXPECT_EQ(item(*tree, "a"), a);
    drop("b");
    EXPECT_EQ(items(*tree), (std::vector<std::string>{"a", "a/x"}));
    drop("a.x");
    EXPECT_EQ(items(*tree), std::vector<std::string>{"a"});
}

TEST_F(ModelTreeTest, TheStopElementHidesItsModelAndEveryLaterSibling) {
    add("A");
    add("B");
    add("C");
    QTreeWidget* tree = build(group().text("stopElement", "B"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(items(*tree), std::vector<std::string>{"A"});
    add("D");
    EXPECT_EQ(items(*tree), std::vector<std::string>{"A"});
    form.reset();
    // A model that holds a node of that name shows none of its sub-models.
    tStringNode stop{"B"};
    subModels.at("A").addNode(stop);
    add("A.x");
    tree = build(group().text("stopElement", "B"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(items(*tree), std::vector<std::string>{"A"});
}

TEST_F(ModelTreeTest, ActivatingAndMovingTheCurrentItemWriteItsPath) {
    add("a");
    add("b");
    add("b.d");
    QTreeWidget* const tree = build(group());
    ASSERT_NE(tree, nullptr);
    Q_EMIT tree->itemActivated(item(*tree, "b/d"), 0);
    runQueue();
    EXPECT_EQ(text(selected.value()), "b.d");
    tree->setCurrentItem(item(*tree, "a"));
    runQueue();
    EXPECT_EQ(text(focused.value()), "a");
    // Removing a shown sub-model clears the current item.
    drop("b");
    runQueue();
    EXPECT_EQ(tree->currentItem(), nullptr);
    EXPECT_EQ(text(focused.value()), "");
}

TEST_F(ModelTreeTest, WritingSelectedSelectsCollapsesAndDoesNotWriteFocused) {
    add("a");
    add("b");
    add("b.d");
    add("b.d.e");
    QTreeWidget* const tree = build(group());
    ASSERT_NE(tree, nullptr);
    tree->expandAll();
    focused = kucs::cString("untouched");
    runQueue();
    selected = kucs::cString("b.d");
    runQueue();
    QTreeWidgetItem* const d = item(*tree, "b/d");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(tree->currentItem(), d);
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(text(focused.value()), "untouched");
    // A path that names no item changes nothing.
    selected = kucs::cString("zz");
    runQueue();
    EXPECT_EQ(tree->currentItem(), d);
}

TEST_F(ModelTreeTest, CollapseAllAndExpandAllActOnEveryItem) {
    add("a");
    add("a.b");
    add("a.b.c");
    add("d");
    add("d.e");
    QTreeWidget* const tree = build(group());
    ASSERT_NE(tree, nullptr);
    const auto expanded = [tree] {
        std::vector<bool> out;
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
            out.push_back((*it)->isExpanded());
        return out;
    };
    expand = piVoid();
    EXPECT_EQ(expanded(), std::vector<bool>(5, true));
    collapse = piVoid();
    EXPECT_EQ(expanded(), std::vector<bool>(5, false));
}

TEST_F(ModelTreeTest, ItsSizeHintHoldsEveryItemExpanded) {
    // Twelve items, four of them below folders, one long label: more than the plain tree's
    // room.
    for (const char* path : {"a", "b", "c", "d", "e", "f", "g", "h", "f.x", "f.y", "g.z"})
        add(path);
    kmva::cDMDataModel& longer = add("h.an_item_with_a_rather_long_name_that_needs_room");
    (void)longer;
    QTreeWidget* const tree = build(group());
    ASSERT_NE(tree, nullptr);
    expand = piVoid();
    // Outside a modal dialog (a dock) the plain tree's hints.
    const QSize plain = tree->sizeHint();
    EXPECT_EQ(plain, tree->QTreeWidget::sizeHint());
    form->setAttribute(Qt::WA_ShowModal);
    form->adjustSize();
    const QSize hint = tree->sizeHint();
    // Every row inside the viewport, with the header above them.
    int rows = 0;
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
        rows += tree->visualItemRect(*it).height();
    EXPECT_EQ(items(*tree).size(), 12u);
    EXPECT_GE(hint.height(), rows + tree->header()->height());
    QTreeWidgetItem* const last = item(*tree, "h/an_item_with_a_rather_long_name_that_needs_room");
    ASSERT_NE(last, nullptr);
    const QRect text = tree->visualItemRect(last);
    EXPECT_GE(hint.width(), text.x() + tree->fontMetrics().horizontalAdvance(last->text(0)));
    // A new item makes more room.
    add("i");
    EXPECT_GT(tree->sizeHint().height(), hint.height());
    // The dialog keeps that room.
    EXPECT_EQ(tree->minimumSizeHint(), tree->sizeHint());
    form->setAttribute(Qt::WA_ShowModal, false);
    EXPECT_LT(tree->minimumSizeHint().height(), hint.height());
}

TEST_F(ModelTreeTest, ChangingTheRootsArgumentRebuildsTheTree) {
    add("a");
    kmva::cDMDataModel other{"Other", root, nullptr};
    kmva::cDMDataModel x{"x", other, nullptr};
    QTreeWidget* const tree = build(group());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(items(*tree), std::vector<std::string>{"a"});
    args.setParameter("grp", kcs::cComponentAddr(0, 0), "Root.Other");
    EXPECT_EQ(items(*tree), std::vector<std::string>{"x"});
    // Another argument leaves the tree as it is.
    QTreeWidgetItem* const shown = tree->topLevelItem(0);
    args.setParameter("unrelated", kcs::cComponentAddr(0, 0), "Root.Grp");
    EXPECT_EQ(tree->topLevelItem(0), shown);
    form.reset();
}

} // namespace

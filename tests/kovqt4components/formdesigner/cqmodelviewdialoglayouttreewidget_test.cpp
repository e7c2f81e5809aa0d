// The layout tree: its three channels (at once, 200 ms after the last change, right click)
// with the main work queue inside Qt's event loop, offscreen; and its element items.
#include "../../kov_core/manualmainqueue.h"
#include "../../kovqt4/qttesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialoglayouttreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutrootitem.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using tTree = cQModelViewDialogLayoutTreeWidget;

/// What the tree reported, in order.
struct cReport {
    std::string channel;
    QTreeWidgetItem* item;
    bool operator==(const cReport&) const = default;
};

/// A shown tree of a top-level item and five children, its signals recorded.
class cLayoutTreeTest : public ::testing::Test, public krmi::cConnectable {
protected:
    cLayoutTreeTest() {
        tree.sigItemHovered.connect(krmi::slotCall(*this, &cLayoutTreeTest::sltHovered), 1);
        tree.sigItemActivated.connect(krmi::slotCall(*this, &cLayoutTreeTest::sltActivated), 1);
        tree.sigItemRightClicked.connect(krmi::slotCall(*this, &cLayoutTreeTest::sltRight), 1);
        top = new cQModelViewDialogLayoutTreeItem(&tree, &root, "/");
        for (int i = 0; i < 5; ++i)
            items.push_back(
                new cQModelViewDialogLayoutTreeItem(top, nullptr, QString("Item %1").arg(i)));
        top->setExpanded(true);
        tree.resize(300, 300);
        tree.show();
        (void)QTest::qWaitForWindowExposed(&tree);
        // Showing makes the top-level item current: that report goes first.
        if (!of("hovered").empty())
            (void)waitActivated(1);
        reports.clear();
    }

    [[nodiscard]] std::vector<cReport> of(const char* channel) const {
        std::vector<cReport> out;
        for (const cReport& r : reports)
            if (r.channel == channel)
                out.push_back(r);
        return out;
    }
    [[nodiscard]] static kpi::cWork* work() {
        return kovtest::cManualMainQueue::find(tTree::cActivationWorkName);
    }
    /// Lets Qt (and so the work queue) run until count activations came; at most 5 s.
    [[nodiscard]] bool waitActivated(std::size_t count) {
        return QTest::qWaitFor([&] { return of("activated").size() >= count; }, 5000);
    }
    [[nodiscard]] QPoint centreOf(QTreeWidgetItem* item) const {
        return tree.visualItemRect(item).center();
    }

    kovqttest::cQtMainQueue queue;
    cQDialogLayoutRootItem root{nullptr};
    tTree tree{nullptr};
    QTreeWidgetItem* top = nullptr;
    std::vector<QTreeWidgetItem*> items;
    std::vector<cReport> reports;
    QElapsedTimer lastChange;

private:
    piVoid sltHovered(QTreeWidgetItem* item) {
        reports.push_back({"hovered", item});
        lastChange.start();
        return {};
    }
    piVoid sltActivated(QTreeWidgetItem* item) {
        reports.push_back({"activated", item});
        return {};
    }
    piVoid sltRight(QTreeWidgetItem* item) {
        reports.push_back({"right", item});
        return {};
    }
};

TEST(cLayoutTreeSetupTest, IsOneColumnWithoutHeaderAndPlansItsWorkUnstarted) {
    kovqttest::cQtMainQueue queue;
    const char* const name = tTree::cActivationWorkName;
    {
        tTree tree(nullptr);
        EXPECT_EQ(tree.columnCount(), 1);
        EXPECT_TRUE(tree.isHeaderHidden());
        ASSERT_EQ(kovtest::cManualMainQueue::count(name), 1U);
        EXPECT_FALSE(kovtest::cManualMainQueue::find(name)->isStarted());
    }
    EXPECT_EQ(kovtest::cManualMainQueue::count(name), 0U) << "the work leaves the queue";
}

TEST_F(cLayoutTreeTest, FiveQuickMovesHoverFiveTimesAndActivateOnceWithTheLast) {
    for (QTreeWidgetItem* item : items)
        tree.setCurrentItem(item);
    const std::vector<cReport> hovered = of("hovered");
    ASSERT_EQ(hovered.size(), 5U);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(hovered[i].item, items[i]);
    ASSERT_TRUE(work()->isStarted());
    EXPECT_EQ((work()->plannedTime() - work()->scheduledTime()).toMSec(), 200U);
    EXPECT_TRUE(of("activated").empty()) << "nothing before the delay";

    ASSERT_TRUE(waitActivated(1));
    EXPECT_GE(lastChange.elapsed(), 190) << "activated before the delay was over";
    EXPECT_EQ(of("activated"), (std::vector<cReport>{{"activated", items[4]}}));
    EXPECT_FALSE(work()->isStarted()) << "no second activation pending";
    EXPECT_TRUE(of("right").empty());
}

TEST_F(cLayoutTreeTest, PressingTheCurrentItemRestartsTheDelayAndHoversAgain) {
    tree.setCurrentItem(items[2]);
    ASSERT_TRUE(waitActivated(1));
    ASSERT_FALSE(work()->isStarted());

    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, centreOf(items[2]));
    EXPECT_EQ(tree.currentItem(), items[2]);
    EXPECT_EQ(of("hovered"), (std::vector<cReport>{{"hovered", items[2]}, {"hovered", items[2]}}));
    EXPECT_TRUE(work()->isStarted()) << "the delay starts anew";
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, centreOf(items[2]));
    ASSERT_TRUE(waitActivated(2));
    EXPECT_EQ(of("activated").back().item, items[2]);
    EXPECT_TRUE(of("right").empty()) << "a left press is no right click";
}

TEST_F(cLayoutTreeTest, RightClickMakesTheItemCurrentHoversThenReportsIt) {
    tree.setCurrentItem(items[0]);
    reports.clear();
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, centreOf(items[3]));
    EXPECT_EQ(tree.currentItem(), items[3]);
    ASSERT_GE(reports.size(), 2U);
    EXPECT_EQ(reports.back(), (cReport{"right", items[3]}));
    EXPECT_EQ(reports.front(), (cReport{"hovered", items[3]}));
    EXPECT_EQ(of("right").size(), 1U);
}

TEST_F(cLayoutTreeTest, RightClickBesideTheItemsWithoutCurrentItemReportsNothing) {
    tree.setCurrentItem(nullptr);
    const QPoint below(5, tree.viewport()->height() - 5);
    ASSERT_EQ(tree.itemAt(below), nullptr);
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, below);
    EXPECT_EQ(tree.currentItem(), nullptr);
    EXPECT_TRUE(reports.empty());
}

TEST_F(cLayoutTreeTest, ClearingTheTreeReportsNoNullItem) {
    tree.setCurrentItem(items[1]);
    reports.clear();
    tree.clear();
    EXPECT_TRUE(of("hovered").empty());
    // The pending activation still comes, with no item.
    ASSERT_TRUE(waitActivated(1));
    EXPECT_EQ(of("activated").back().item, nullptr);
}

TEST(cQModelViewDialogLayoutTreeItemTest, HasType1001AndNamesItsElement) {
    cQDialogLayoutRootItem root(nullptr);
    QTreeWidget tree;
    auto* const top = new cQModelViewDialogLayoutTreeItem(&tree, &root, "/");
    auto* const child = new cQModelViewDialogLayoutTreeItem(top, &root, "child");
    auto* const plain = new QTreeWidgetItem(top, QStringList{"plain"});
    EXPECT_EQ(cQModelViewDialogLayoutTreeItem::cType, 1001);
    EXPECT_EQ(top->type(), 1001);
    EXPECT_EQ(child->text(0), "child");
    EXPECT_EQ(child->parent(), top);
    EXPECT_EQ(cQModelViewDialogLayoutTreeItem::elementOf(top), &root);
    EXPECT_EQ(cQModelViewDialogLayoutTreeItem::elementOf(plain), nullptr)
        << "an item of another type names no element";
    EXPECT_EQ(cQModelViewDialogLayoutTreeItem::elementOf(nullptr), nullptr);
}

} // namespace

// Tests of the scan-method base: ownership of the found items, the item-added signal, and
// the lookup of the item a row of the scan's top row shows.
#include "../progunittesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "scanitemtesthelpers.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

/// A device tree with two scans' top rows.
class cEDScanTest : public ::testing::Test {
protected:
    cEDScanTest()
        : node(kstd::cAsciiString("devices")), first(node.object().root().addRow()),
          second(node.object().root().addRow()) {}

    tTreeViewNode node;
    cTreeView::cRow& first;
    cTreeView::cRow& second;
};

/// Records the keys of the items a scan announces.
class cItemListener : public krmi::cConnectable {
public:
    explicit cItemListener(cAbstractEDScan& scan) {
        scan.sigItemAdded.connect(krmi::slotCall(*this, &cItemListener::slt), 1);
    }
    std::vector<cAbstractEDItem*> heard;

private:
    piVoid slt(cAbstractEDItem& item) {
        heard.push_back(&item);
        return {};
    }
};

TEST_F(cEDScanTest, ItemForRowFindsTheItemOfItsOwnRowsOnly) {
    kovtest::cCountingScan scan(node, first, 3);
    kovtest::cCountingScan other(node, second, 1);
    EXPECT_FALSE(scan.isFinished());
    scan.start(); // no slot connected: the signal stays quiet
    other.start();
    ASSERT_EQ(first.childCount(), 3u);
    EXPECT_EQ(scan.itemForRow(first.child(2)), scan.items()[2]);
    EXPECT_EQ(scan.itemForRow(first.child(0)), scan.items()[0]);
    EXPECT_EQ(scan.itemForRow(first), nullptr);
    EXPECT_EQ(scan.itemForRow(node.object().root()), nullptr);
    EXPECT_EQ(scan.itemForRow(second.child(0)), nullptr);
    EXPECT_EQ(other.itemForRow(second.child(0)), other.items()[0]);
    // A row beyond the item list.
    cTreeView::cRow& extra = first.addRow();
    EXPECT_EQ(extra.index(), 3u);
    EXPECT_EQ(scan.itemForRow(extra), nullptr);
    EXPECT_FALSE(scan.isNetworkScan());
    EXPECT_FALSE(scan.isPluginScan());
}

TEST_F(cEDScanTest, OwnsItsItemsAndAnnouncesEachOne) {
    int destroyed = 0;
    {
        kovtest::cCountingScan scan(node, first, 2, &destroyed);
        cItemListener listener(scan);
        scan.start();
        ASSERT_EQ(listener.heard.size(), 2u);
        EXPECT_EQ(listener.heard[0], scan.items()[0]);
        EXPECT_EQ(listener.heard[1], scan.items()[1]);
        EXPECT_EQ(kovtest::text(listener.heard[1]->name()), "Item1");
        // A new start drops the items found before, and their rows.
        scan.start();
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(scan.items().size(), 2u);
        EXPECT_EQ(first.childCount(), 2u);
        EXPECT_EQ(scan.itemForRow(first.child(1)), scan.items()[1]);
    }
    EXPECT_EQ(destroyed, 4);
}

} // namespace

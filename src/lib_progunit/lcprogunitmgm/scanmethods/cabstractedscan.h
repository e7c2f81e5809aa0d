// cAbstractEDScan: a scan method of the device search. Each scan owns one top-level row of the
// search dialog's device tree and the items it has found, one child row per item.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tptrvector.h"
#include "kov_core/ucs/climessage.h"
#include "mva2/kov_mva/model/ctreeview.h"

class cAbstractEDItem;

/// Base of the scan methods; a subclass derives from it first and from krmi::cConnectable
/// second. Owns the found items (in the order found); borrows the tree node and its top row.
/// Invariant of a scan that shows its items: the n-th child row of the top row belongs to the
/// n-th item. Main work queue only.
class cAbstractEDScan {
public:
    /// Emitted with every added item; may be emitted with no slot connected.
    krmi::localSignal1<piVoid, cAbstractEDItem&> sigItemAdded;

    /// Stores both; no items.
    cAbstractEDScan(tTreeViewNode* treeNode, cTreeView::cRow* topRow);
    cAbstractEDScan(const cAbstractEDScan&) = delete;
    cAbstractEDScan& operator=(const cAbstractEDScan&) = delete;
    /// Deletes every item.
    virtual ~cAbstractEDScan();

    /// Starts the scan.
    virtual void start() = 0;
    /// True when the scan has ended.
    [[nodiscard]] virtual bool isFinished() const = 0;
    /// Drops the found items: deletes every item and empties the list.
    virtual void reset();
    /// The item shown by row: when row's parent is the top row and its index is below the
    /// number of items, the item at that index; otherwise null. Never fails.
    [[nodiscard]] virtual cAbstractEDItem* itemForRow(const cTreeView::cRow& row) const;
    /// False here.
    [[nodiscard]] virtual bool isNetworkScan() const;
    /// False here.
    [[nodiscard]] virtual bool isPluginScan() const;
    /// What the dialog shows under the top row when a finished run found nothing: where the
    /// scan looked. An empty message (here) shows nothing; so does a scan not started since
    /// its reset.
    [[nodiscard]] virtual kucs::cLIMessage nothingFoundNote() const;

    /// Takes sole ownership of item, appends it to the list, then emits sigItemAdded. When
    /// the list cannot grow, item is deleted and nothing is emitted.
    void addItem(kstd::tAutoPtr<cAbstractEDItem> item);
    /// Deletes the item at index and removes its row under the top row (when the scan shows
    /// its items); an index beyond the list changes nothing.
    void removeItem(unsigned int index);
    [[nodiscard]] tTreeViewNode* treeNode() const noexcept { return mpTreeNode; }
    [[nodiscard]] cTreeView::cRow* topRow() const noexcept { return mpTopRow; }
    /// The found items in the order found.
    [[nodiscard]] const kstd::tPtrVector<cAbstractEDItem>& items() const noexcept { return mItems; }

private:
    tTreeViewNode* mpTreeNode;
    cTreeView::cRow* mpTopRow;
    kstd::tPtrVector<cAbstractEDItem> mItems;
};

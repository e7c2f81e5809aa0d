// cScanManual: the search dialog's manual connection. Its top row stands for one item whose
// connect script lets the user enter a connection by hand; it finds nothing.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/tautoptr.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstractedscan.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstracteditem.h"

/// The item of a manual connection: connect script "ConnectManually.ksl", nothing else. It
/// creates no row: the scan's top row stands for it.
class cManualConnectItem : public cAbstractEDItem {
public:
    cManualConnectItem(tTreeViewNode* treeNode, cTreeView::cRow* parentRow);
};

/// Owns the manual item alone; its item list stays empty. Always finished.
class cScanManual : public cAbstractEDScan, public krmi::cConnectable {
public:
    /// The base, then the manual item with the same tree node and top row.
    cScanManual(tTreeViewNode* treeNode, cTreeView::cRow* topRow);

    /// Does nothing.
    void start() override;
    /// Always true.
    [[nodiscard]] bool isFinished() const override;
    /// Does nothing.
    void reset() override;
    /// The manual item for the top row, else null.
    [[nodiscard]] cAbstractEDItem* itemForRow(const cTreeView::cRow& row) const override;

    [[nodiscard]] cManualConnectItem& manualItem() const noexcept { return *mpManualItem; }

private:
    kstd::tAutoPtr<cManualConnectItem> mpManualItem;
};

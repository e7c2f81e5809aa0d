// The manual connection: one item standing for the scan's top row.
#include "lib_progunit/lcprogunitmgm/scanmethods/cscanmanual.h"

cManualConnectItem::cManualConnectItem(tTreeViewNode* treeNode, cTreeView::cRow* parentRow)
    : cAbstractEDItem(treeNode, parentRow) {
    setConnectScript(kucs::cString("ConnectManually.ksl"));
}

cScanManual::cScanManual(tTreeViewNode* treeNode, cTreeView::cRow* topRow)
    : cAbstractEDScan(treeNode, topRow), mpManualItem(new cManualConnectItem(treeNode, topRow)) {}

void cScanManual::start() {}

bool cScanManual::isFinished() const { return true; }

void cScanManual::reset() {}

cAbstractEDItem* cScanManual::itemForRow(const cTreeView::cRow& row) const {
    return &row == topRow() ? mpManualItem.get() : nullptr;
}

// The scan-method base: the list of found items and the row-to-item lookup.
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstractedscan.h"

#include "kov_core/rmi/cabstractsignal.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstracteditem.h"

cAbstractEDScan::cAbstractEDScan(tTreeViewNode* treeNode, cTreeView::cRow* topRow)
    : mpTreeNode(treeNode), mpTopRow(topRow) {
    sigItemAdded.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mItems.setGuardMode(kstd::tPtrVector<cAbstractEDItem>::DeleteObject);
}

cAbstractEDScan::~cAbstractEDScan() = default;

void cAbstractEDScan::reset() { mItems.clear(); }

cAbstractEDItem* cAbstractEDScan::itemForRow(const cTreeView::cRow& row) const {
    if (!mpTopRow || row.parent() != mpTopRow || row.index() >= mItems.size())
        return nullptr;
    return mItems[row.index()];
}

bool cAbstractEDScan::isNetworkScan() const { return false; }

bool cAbstractEDScan::isPluginScan() const { return false; }

kucs::cLIMessage cAbstractEDScan::nothingFoundNote() const { return {}; }

void cAbstractEDScan::addItem(kstd::tAutoPtr<cAbstractEDItem> item) {
    mItems.append(item.get());
    cAbstractEDItem& added = *item.release();
    sigItemAdded(added);
}

void cAbstractEDScan::removeItem(unsigned int index) {
    if (index >= mItems.size())
        return;
    (void)mItems.take(index); // deleted here
    if (mpTreeNode && mpTopRow && index < mpTopRow->childCount()) {
        mpTreeNode->object().removeRow(*mpTopRow, index);
        mpTreeNode->submit();
    }
}

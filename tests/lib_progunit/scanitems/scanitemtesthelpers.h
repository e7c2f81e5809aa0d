// Test helpers of the found-device items: an item that shows itself as a row under its parent
// row, and a scan that finds a given number of such items.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/tautoptr.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstracteditem.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstractedscan.h"
#include "mva2/kov_mva/model/ctreeview.h"

namespace kovtest {

/// Adds its row under the parent row, as the item classes do. Counts its destructions.
class cRowItem : public cAbstractEDItem {
public:
    cRowItem(tTreeViewNode* node, cTreeView::cRow* parent, int* destroyed = nullptr)
        : cAbstractEDItem(node, parent), mpDestroyed(destroyed) {
        if (parent)
            parent->addRow();
    }
    ~cRowItem() override {
        if (mpDestroyed)
            ++*mpDestroyed;
    }

private:
    int* mpDestroyed;
};

/// Finds count items named "Item<n>" when started; finished once it has found them.
class cCountingScan : public cAbstractEDScan, public krmi::cConnectable {
public:
    cCountingScan(tTreeViewNode& node, cTreeView::cRow& top, unsigned int count,
                  int* destroyed = nullptr)
        : cAbstractEDScan(&node, &top), mCount(count), mpDestroyed(destroyed) {}

    void start() override {
        reset();
        for (unsigned int i = 0; i < mCount; ++i) {
            kstd::tAutoPtr<cAbstractEDItem> item(new cRowItem(treeNode(), topRow(), mpDestroyed));
            kstd::cAsciiString name("Item");
            name.addNum(i);
            item->setIdentity(name, kstd::cAsciiString(""), kstd::cAsciiString("S"));
            addItem(item);
        }
        mStarted = true;
    }
    [[nodiscard]] bool isFinished() const override { return mStarted; }
    void reset() override {
        cAbstractEDScan::reset();
        treeNode()->object().clearRow(*topRow());
    }

private:
    unsigned int mCount;
    int* mpDestroyed;
    bool mStarted = false;
};

} // namespace kovtest

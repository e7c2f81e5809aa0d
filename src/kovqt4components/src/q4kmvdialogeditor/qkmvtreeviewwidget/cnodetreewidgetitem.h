// cNodeTreeWidgetItem: a node row of the data model tree window. It shows the node's name,
// type and, for texts, integers, doubles and bools, its current value, and follows changes.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"

#include <QTreeWidgetItem>

namespace kmva {
class cAbstractNodeUI;
}

/// One row, owned by the model row that made it (which deletes it when the node becomes
/// invalid or the model row goes). Borrows the node: the owner removes the row before the
/// node is gone. Main thread only.
class cNodeTreeWidgetItem : public QTreeWidgetItem, public krmi::cConnectable {
public:
    /// Appends the row to parent, sets its text and follows the node's value changes.
    cNodeTreeWidgetItem(QTreeWidgetItem* parent, kmva::cAbstractNodeUI* node);
    cNodeTreeWidgetItem(const cNodeTreeWidgetItem&) = delete;
    cNodeTreeWidgetItem& operator=(const cNodeTreeWidgetItem&) = delete;
    ~cNodeTreeWidgetItem() override;

    [[nodiscard]] kmva::cAbstractNodeUI* node() const noexcept { return mpNode; }

    /// Sets the row's text: `name : type`, followed for a readable node of type "cString"
    /// by ` = "text"`, "piInt64" and "piDouble" by ` = value`, "piBool" by ` = "true"` or
    /// ` = "false"`; a node without storage gives an empty text and a debug warning.
    piVoid sltUpdateText();

private:
    kmva::cAbstractNodeUI* mpNode;
};

// cDataModelTreeWidgetItem: a component row or a model row of the data model tree window. A
// model row shows its model's nodes, then its sub-models, and follows them as they come and
// go.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"

#include <QTreeWidgetItem>
#include <cstddef>
#include <memory>
#include <unordered_map>

class QTreeWidget;
class cNodeTreeWidgetItem;

namespace kmva {
class cAbstractNodeUI;
class cDMDataModel;
} // namespace kmva

/// One row; owns the rows below it through its entries (deleting an entry deletes its row,
/// which takes it out of the tree). Borrows its model (null for a component row) and the
/// models and nodes of its entries: an entry leaves as soon as its model is destroyed or
/// removed from this row's model, or its node becomes invalid, so no row outlives what it
/// shows. Entries are kept by the identity of their model or node; the rows below stand in
/// the order they were added. Main thread only.
class cDataModelTreeWidgetItem : public QTreeWidgetItem, public krmi::cConnectable {
public:
    /// A node row and its node's name; deletes the row.
    struct tNodeTreeItemPair {
        tNodeTreeItemPair(const kstd::cAsciiString& nodeName, cNodeTreeWidgetItem* nodeRow);
        tNodeTreeItemPair(const tNodeTreeItemPair&) = delete;
        tNodeTreeItemPair& operator=(const tNodeTreeItemPair&) = delete;
        ~tNodeTreeItemPair();
        kstd::cAsciiString name;
        cNodeTreeWidgetItem* row;
    };
    /// A model row and its model's name; deletes the row.
    struct tModelTreeItemPair {
        tModelTreeItemPair(const kstd::cAsciiString& modelName, cDataModelTreeWidgetItem* modelRow);
        tModelTreeItemPair(const tModelTreeItemPair&) = delete;
        tModelTreeItemPair& operator=(const tModelTreeItemPair&) = delete;
        ~tModelTreeItemPair();
        kstd::cAsciiString name;
        cDataModelTreeWidgetItem* row;
    };

    /// A top-level row of parent; with a model, follows it and fills the row (fillItem).
    cDataModelTreeWidgetItem(QTreeWidget* parent, kmva::cDMDataModel* model);
    /// A row below parent, as above.
    cDataModelTreeWidgetItem(QTreeWidgetItem* parent, kmva::cDMDataModel* model);
    cDataModelTreeWidgetItem(const cDataModelTreeWidgetItem&) = delete;
    cDataModelTreeWidgetItem& operator=(const cDataModelTreeWidgetItem&) = delete;
    /// Deletes the rows below (the whole subtree).
    ~cDataModelTreeWidgetItem() override;

    /// A model row gets a row per node of its model, then per sub-model, in order; a
    /// component row nothing.
    void fillItem();
    /// Adds a node row for node unless one shows it already.
    piVoid sltNodeRegistered(const kmva::cDMDataModel& model, kmva::cAbstractNodeUI& node);
    /// Removes the row of node, if any.
    piVoid sltNodeInvalid(const kmva::cAbstractNodeUI& node);
    /// Adds a model row (filled, text the model's name) unless one shows model already, and
    /// follows the model's end.
    piVoid sltSubModelRegistered(kmva::cDMDataModel& model);
    /// Removes the row of model with its subtree, if any.
    piVoid sltSubModelRemoved(const kmva::cDMDataModel& model);

    /// The row's model; null for a component row.
    [[nodiscard]] kmva::cDMDataModel* dataModel() const noexcept { return mpModel; }
    /// The number of model rows directly below.
    [[nodiscard]] std::size_t modelCount() const noexcept { return mModels.size(); }
    /// True when a model row directly below shows model.
    [[nodiscard]] bool showsModel(const kmva::cDMDataModel& model) const;

private:
    /// Connects the model's signals and fills the row.
    void follow();

    kmva::cDMDataModel* mpModel;
    std::unordered_map<const kmva::cAbstractNodeUI*, std::unique_ptr<tNodeTreeItemPair>> mNodes;
    std::unordered_map<const kmva::cDMDataModel*, std::unique_ptr<tModelTreeItemPair>> mModels;
};

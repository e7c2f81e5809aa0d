// cQModelViewTreeWidget: the data model tree window of the form designer. It shows, live,
// every data model registered at the root of the data-view manager, grouped by providing
// component, with the models' nodes (name, type, value) and sub-models. Read-only.
#pragma once

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"

#include <QTreeWidget>
#include <memory>
#include <vector>

class QWidget;
class cDataModelTreeWidgetItem;

namespace kmva {
class cDMDataModel;
class cDVAbstractDataViewMgr;
} // namespace kmva

/// One window; owns its component entries and through them every row. Borrows the
/// data-view manager, which must outlive it. A component row goes with the last model row
/// below it; a top-level model removed from the root without being destroyed stays. Rows
/// never outlive the models and nodes they show. Activating or selecting a row does
/// nothing. Main thread only.
class cQModelViewTreeWidget : public QTreeWidget, public krmi::cConnectable {
    Q_OBJECT

public:
    /// A component's address and its top-level row; deletes the row.
    struct tComponentModelPair {
        tComponentModelPair(const kcs::cComponentAddr& componentAddress,
                            cDataModelTreeWidgetItem* componentRow);
        tComponentModelPair(const tComponentModelPair&) = delete;
        tComponentModelPair& operator=(const tComponentModelPair&) = delete;
        ~tComponentModelPair();
        kcs::cComponentAddr address;
        cDataModelTreeWidgetItem* row;
    };

    /// One column headed "Data Models", filled from the root's models (fillTree) and
    /// following the models that register at the root later (the manager's sigModelNew: the
    /// root itself announces no additions). Errors of fillTree pass on.
    cQModelViewTreeWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr* mgr);
    cQModelViewTreeWidget(const cQModelViewTreeWidget&) = delete;
    cQModelViewTreeWidget& operator=(const cQModelViewTreeWidget&) = delete;
    /// Deletes every row.
    ~cQModelViewTreeWidget() override;

    /// Deletes every row, then registers each model of the root, in order.
    void fillTree();
    /// Shows model under the row of its provider component, made (with the text
    /// `context ("name"@q:m)`) when missing; a model shown there already is left alone. A
    /// provider location without component throws the module manager's error and adds no
    /// row. Updates are off while it runs and on again at every exit.
    piVoid sltDataModelRegistered(kmva::cDMDataModel& model);
    /// A model registered somewhere: one that hangs at the root (registration mode 0) is
    /// shown (sltDataModelRegistered); sub-models are left to their parents' rows.
    piVoid sltModelNew(kmva::cDMDataModel& model);
    /// Removes the row of model from the component rows that show it or stand for its
    /// provider, and each component row left without models.
    piVoid sltDataModelDestroyed(const kmva::cDMDataModel& model);

    /// The number of component rows.
    [[nodiscard]] std::size_t componentCount() const noexcept { return mComponents.size(); }

private Q_SLOTS:
    void notifyItemSelected(QTreeWidgetItem* item, int column);
    void notifyItemFocused(QTreeWidgetItem* current, QTreeWidgetItem* previous);

private:
    kmva::cDVAbstractDataViewMgr* mpMgr;
    std::vector<std::unique_ptr<tComponentModelPair>> mComponents;
};

// cQModelViewDialogLayoutTreeWidget: the layout tree of the form editor, one item per element
// of the edited form, and its item cQModelViewDialogLayoutTreeItem. The tree reports the
// user's choice at once, 200 ms after the last change and on a right click.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

class cQAbstractDialogLayoutItem;

/// A tree item that names one layout element (borrowed; the element tree outlives the
/// items, which the editor drops on every refill). Its type is cType (1001): every part
/// that looks for the element behind an item checks it first.
class cQModelViewDialogLayoutTreeItem : public QTreeWidgetItem {
public:
    /// QTreeWidgetItem::UserType + 1.
    static constexpr int cType = QTreeWidgetItem::UserType + 1;

    /// A top-level item of tree showing text in column 0.
    cQModelViewDialogLayoutTreeItem(QTreeWidget* tree, cQAbstractDialogLayoutItem* element,
                                    const QString& text);
    /// A child item of parent showing text in column 0.
    cQModelViewDialogLayoutTreeItem(QTreeWidgetItem* parent, cQAbstractDialogLayoutItem* element,
                                    const QString& text);
    ~cQModelViewDialogLayoutTreeItem() override;

    [[nodiscard]] cQAbstractDialogLayoutItem* element() const noexcept { return mpElement; }
    /// The element behind item: null for a null item and for an item of another type.
    [[nodiscard]] static cQAbstractDialogLayoutItem* elementOf(const QTreeWidgetItem* item);

private:
    cQAbstractDialogLayoutItem* mpElement;
};

/// A one-column tree without header. Owns its items and the delayed-activation work, which
/// it plans on the main work queue at construction and takes off again at destruction.
/// The signals throw when emitted without a connected slot: the editor connects all three.
/// Exceptions of the Qt-facing slots and the mouse handler go to the application's
/// exception handler. Main thread only.
class cQModelViewDialogLayoutTreeWidget : public QTreeWidget, public krmi::cConnectable {
    Q_OBJECT

public:
    /// The delay of sigItemActivated after the last change, in milliseconds.
    static constexpr unsigned int cActivationDelay = 200;
    /// The name of the delayed-activation work on the main work queue.
    static constexpr const char* cActivationWorkName =
        "Delayed cQVEConnectorTreeWidget select signal";

    /// At once, with the item that became current or was pressed.
    krmi::localSignal1<piVoid, QTreeWidgetItem*> sigItemHovered;
    /// cActivationDelay after the last change, with the item current then (may be null).
    krmi::localSignal1<piVoid, QTreeWidgetItem*> sigItemActivated;
    /// On a press of another button than the left one, with the current item.
    krmi::localSignal1<piVoid, QTreeWidgetItem*> sigItemRightClicked;

    explicit cQModelViewDialogLayoutTreeWidget(QWidget* parent);
    cQModelViewDialogLayoutTreeWidget(const cQModelViewDialogLayoutTreeWidget&) = delete;
    cQModelViewDialogLayoutTreeWidget& operator=(const cQModelViewDialogLayoutTreeWidget&) = delete;
    ~cQModelViewDialogLayoutTreeWidget() override;

    /// Removes every item (the tree's clear, not the connectable's).
    using QTreeWidget::clear;

protected:
    /// The base class first (the pressed item becomes current); then, for another button
    /// than the left one and with a current item, sigItemRightClicked.
    void mousePressEvent(QMouseEvent* event) override;

private Q_SLOTS:
    /// Connected to currentItemChanged: itemTouched(current).
    void sltCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    /// Connected to itemPressed: itemTouched(item).
    void sltItemSelected(QTreeWidgetItem* item, int column);

private:
    /// Nothing for a null item; else (re)starts the work due in cActivationDelay and emits
    /// sigItemHovered.
    void itemTouched(QTreeWidgetItem* item);
    /// The work's action: sigItemActivated with the current item.
    piVoid sltActivate();

    kpi::cWork mActivationWork;
};

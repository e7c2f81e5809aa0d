// cQPWNameItem: the name cell of a row of the form editor's property table: the property's
// name in bold with its help text, and its data direction.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"

#include <QWidget>

namespace kmva {
class cDVIAbstractProperty;
}

/// Borrows the row's property, which must outlive the cell. Main thread only.
class cQPWNameItem : public QWidget, public krmi::cConnectable {
    Q_OBJECT

public:
    /// Emitted on a mouse double click; allowed without a connected slot.
    krmi::localSignal0<piVoid> sigDoubleClicked;

    /// Builds the cell on table (its Qt parent) for property (not null).
    cQPWNameItem(QWidget* table, kmva::cDVIAbstractProperty* property);
    cQPWNameItem(const cQPWNameItem&) = delete;
    cQPWNameItem& operator=(const cQPWNameItem&) = delete;
    ~cQPWNameItem() override;

    /// The row's property.
    [[nodiscard]] kmva::cDVIAbstractProperty* property() const noexcept { return mpProperty; }

protected:
    /// The base's handling, then sigDoubleClicked.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    kmva::cDVIAbstractProperty* mpProperty;
};

// cQVEConnectorTreeWidget: the property table of the form editor. Its rows hold the name
// cells, property items and binding buttons of propertywidgets; it broadcasts to them and
// hears from them through the signals below.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"

#include <QTableWidget>

/// A table whose cell widgets are the property widgets of one element's view property set.
/// Owns its cell widgets (Qt children). Every signal may be emitted without a connected
/// slot. Main thread only.
class cQVEConnectorTreeWidget : public QTableWidget, public krmi::cConnectable {
    Q_OBJECT

public:
    /// The user asked to choose the node for a property; carries the property name.
    krmi::localSignal1<piVoid, const kstd::cAsciiString&> sigAssignNode;
    /// A property widget wrote its property.
    krmi::localSignal0<piVoid> sigPropertyChanged;
    /// Every property widget returns to its display page.
    krmi::localSignal0<piVoid> sigCloseEditors;
    /// Every property widget re-reads its property.
    krmi::localSignal0<piVoid> sigUpdateInfo;

    explicit cQVEConnectorTreeWidget(QWidget* parent);
    cQVEConnectorTreeWidget(const cQVEConnectorTreeWidget&) = delete;
    cQVEConnectorTreeWidget& operator=(const cQVEConnectorTreeWidget&) = delete;
    ~cQVEConnectorTreeWidget() override;

    /// Removes every cell (the table's clear, not the connectable's).
    using QTableWidget::clear;
};

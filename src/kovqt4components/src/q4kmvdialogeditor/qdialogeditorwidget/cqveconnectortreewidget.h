// cQVEConnectorTreeWidget: the property table of the form editor. It shows one header row
// per topic and one row per view property of the current element (name cell, property item,
// binding button), broadcasts to those widgets and hears from them through the signals below.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"

#include <QTableWidget>

namespace kmva {
class cDVAbstractStdDMViewProperties;
class cDVIAbstractProperty;
} // namespace kmva

/// A table whose cell widgets are the property widgets of one element's view property set.
/// Owns its cell widgets (Qt children); borrows the set, which must outlive its display (show
/// null before the set goes). Every signal may be emitted without a connected slot. Filling,
/// refreshing and resizing repaint once at the end. Main thread only.
class cQVEConnectorTreeWidget : public QTableWidget, public krmi::cConnectable {
    Q_OBJECT

public:
    /// The background of the topic header rows.
    static constexpr int cHeaderRed = 210;
    static constexpr int cHeaderGreen = 230;
    static constexpr int cHeaderBlue = 230;

    /// A property row was activated; carries the row's property name.
    krmi::localSignal1<piVoid, const kstd::cAsciiString&> sigConnectorSelected;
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

    /// Replaces the rows by those of properties and of name (both borrowed, may be null),
    /// or empties the table (no rows, no columns) when both are null. name (the element's
    /// own name, no property of the set) comes first under its topic; then the set's topics
    /// get header rows in the order they first appear, each followed by its properties in
    /// set order. The set's first property becomes current. The widgets of the previous fill
    /// are deleted. Cost: O(properties).
    void setProperties(kmva::cDVAbstractStdDMViewProperties* properties,
                       kmva::cDVIAbstractProperty* name = nullptr);
    /// The set shown, or null.
    [[nodiscard]] kmva::cDVAbstractStdDMViewProperties* properties() const noexcept {
        return mpProperties;
    }
    /// The property of the last activated row; after a fill the first property's name.
    [[nodiscard]] const kstd::cAsciiString& currentPropertyName() const noexcept {
        return mCurrentProperty;
    }
    /// Every widget re-reads its property; then the sizes are fitted.
    void refresh();
    /// Fits the widths of all columns but the last and the heights of all rows but the last
    /// to the size hints of the cell widgets in all columns but the last; the last row gets
    /// the height of its widgets too.
    void adjustSizes();

    /// Removes every cell (the table's clear, not the connectable's).
    using QTableWidget::clear;

public Q_SLOTS:
    /// A row was pressed, activated or entered: a property row becomes current and is
    /// announced; every editor closes.
    void sltCellActivated(int row, int column);
    /// Fits the sizes after a property was written.
    void sltPropertiesChanged();

private:
    /// Direct slot call target of sigPropertyChanged.
    piVoid propertiesChanged();

    kstd::cAsciiString mCurrentProperty;
    kmva::cDVAbstractStdDMViewProperties* mpProperties = nullptr;
};

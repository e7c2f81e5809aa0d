// cQPWBoolItem: the property item of a bool view property: "false" or "true" on the display
// page, a two-entry combo box on the edit page.
#pragma once

#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstackeditem.h"

class QComboBox;
class QLabel;

namespace kmva {
class cDVIBoolProperty;
}

/// Page 0 the label, page 1 the combo box ("false" at 0, "true" at 1). The bool property is
/// null when the row's property is of another kind: the item then writes nothing. Main
/// thread only.
class cQPWBoolItem : public cQPWStackedItem {
    Q_OBJECT

public:
    /// The work name of the deferred close after a choice.
    static constexpr const char* cCloseWorkName = "Close bool editor later...";

    /// Builds both pages on table (not null) and shows the property's value.
    cQPWBoolItem(cQVEConnectorTreeWidget* table, kmva::cDVIAbstractProperty* property);
    ~cQPWBoolItem() override;

    /// Shows the value on both pages; nothing while a choice is being written or without a
    /// bool property.
    piVoid sltUpdateInfo() override;
    /// Negates the value, emits the table's sigPropertyChanged and shows it; the page stays.
    /// Connected to the row's name cell sigDoubleClicked.
    piVoid sltToggleValue();

private Q_SLOTS:
    /// The user chose an entry (also the current one): writes it, emits, closes later.
    void uiToggled(int index);

private:
    QComboBox* mpCombo;
    QLabel* mpLabel;
    kmva::cDVIBoolProperty* mpBool;
    unsigned int mBusy = 0;
};

// cQPWLayoutParamItem: the property item of a layout view property: the parameter's text on
// the display page; on the edit page a button that opens the layout-parameter dialog and one
// that sets the standard parameter.
#pragma once

#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstackeditem.h"

class QLabel;
class QPushButton;

namespace kmva {
class cDVILayoutProperty;
}

/// The dialog lives for one slot call; the editor closes after it, accepted or not. A
/// cancelled dialog writes and emits nothing. Main thread only.
class cQPWLayoutParamItem : public cQPWStackedItem {
    Q_OBJECT

public:
    /// The work name of the deferred close after "Set defaults!".
    static constexpr const char* cCloseWorkName = "Close layout parameter editor later...";
    /// The revert button's tool tip.
    static constexpr const char* cDefaultsToolTip = "Set defaults!";

    /// Builds the pages on table (not null) and shows the property's value.
    cQPWLayoutParamItem(cQVEConnectorTreeWidget* table, kmva::cDVIAbstractProperty* property);
    ~cQPWLayoutParamItem() override;

    /// Shows the parameter's text on the label.
    piVoid sltUpdateInfo() override;

private Q_SLOTS:
    /// Runs the dialog on the value; an accepted one is written. Closes the editor.
    void uiChangeParameters();
    /// Writes the standard parameter (not the property's default), closes later.
    void uiBackToDefaults();

private:
    QPushButton* mpParameters;
    QPushButton* mpRevert;
    QLabel* mpLabel;
    kmva::cDVILayoutProperty* mpLayout;
};

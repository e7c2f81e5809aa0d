// cQPWFontItem: the property item of a font view property: the font's text (or "Default
// Font") on the display page, a font chooser and the revert button on the edit page.
#pragma once

#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstackeditem.h"

class QFont;
class QFontComboBox;
class QLabel;
class QPushButton;

namespace kmva {
class cDVIFontProperty;
}

/// The property holds QFont::toString's text (empty: the default font); older texts in Qt 4's
/// ten-field form are read as well. Choosing a font writes and closes the editor at once; the
/// revert closes it from a later work. Main thread only.
class cQPWFontItem : public cQPWStackedItem {
    Q_OBJECT

public:
    /// The work name of the deferred close after a revert.
    static constexpr const char* cCloseWorkName = "Close editor later...";
    /// The display text of the empty value.
    static constexpr const char* cDefaultFontText = QT_TR_NOOP("Default Font");
    /// The revert button's tool tip.
    static constexpr const char* cRevertFontToolTip = "Revert to default settings!";

    /// Builds the pages on table (not null) and shows the property's value.
    cQPWFontItem(cQVEConnectorTreeWidget* table, kmva::cDVIAbstractProperty* property);
    ~cQPWFontItem() override;

    /// Shows the value on the label and in the chooser (its signals blocked).
    piVoid sltUpdateInfo() override;

private Q_SLOTS:
    /// Writes font's text, shows it and closes the editor.
    void uiFontChanged(const QFont& font);
    /// Writes the default value, shows it and closes later.
    void uiClear();

private:
    QFontComboBox* mpChooser;
    QPushButton* mpRevert;
    QLabel* mpLabel;
    kmva::cDVIFontProperty* mpFont;
};

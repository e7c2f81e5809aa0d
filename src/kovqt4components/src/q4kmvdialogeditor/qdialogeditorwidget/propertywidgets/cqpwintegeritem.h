// cQPWIntegerItem: the property item of an integer view property: the value (or the text of
// a predefined value) on the display page, a 64-bit spin box on page 1 and the predefined
// values on page 2.
#pragma once

#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstackeditem.h"

#include <QtGlobal>

class QComboBox;
class QLabel;
class cKQ4SpinBox64;

namespace kmva {
class cDVIIntProperty;
}

/// The choice box lists the predefined values in order and, when the property has a range
/// (minimum <= maximum), "Custom..." last, which opens the spin box. The spin box keeps the
/// whole 64-bit value; its range is the property's (0 to 99 without one). The edit page a
/// press opens follows the value: 2 for a predefined value, 1 for another value in a
/// property with a range. Main thread only.
class cQPWIntegerItem : public cQPWStackedItem {
    Q_OBJECT

public:
    /// The work name of the deferred close after a revert.
    static constexpr const char* cCloseWorkName = "Close int editor later...";
    /// The last entry of the choice box of a property with a range.
    static constexpr const char* cCustomEntry = QT_TR_NOOP("Custom...");

    /// Builds the pages on table (not null) and shows the property's value.
    cQPWIntegerItem(cQVEConnectorTreeWidget* table, kmva::cDVIAbstractProperty* property);
    ~cQPWIntegerItem() override;

    /// Shows the value on every page; nothing while a slot of the item runs.
    piVoid sltUpdateInfo() override;
    /// Writes the predefined value after the current one (wrapping, "Custom..." skipped);
    /// nothing without predefined values. Connected to the row's name cell sigDoubleClicked.
    piVoid sltNextPredefinedValue();

    /// The stack index a press on the display page opens: 1 or 2.
    [[nodiscard]] int editPage() const noexcept { return mEditPage; }

protected:
    /// Closes every editor of the table; opens the edit page when the display page showed.
    void mousePressEvent(QMouseEvent* event) override;

private Q_SLOTS:
    /// A choice: a predefined value is written; "Custom..." shows the spin box.
    void uiPredefinedValueSelected(int index);
    /// The spin box finished editing: its value is written.
    void uiChanged();
    /// Every change of the spin box's value is written (uiChanged).
    void uiDecimalChanged(qint64 value);
    /// Writes the default value, shows it and closes later.
    void uiClear();

private:
    [[nodiscard]] bool hasRange() const noexcept;
    /// The index of the first predefined value equal to value, or -1.
    [[nodiscard]] int predefinedIndexOf(qint64 value) const noexcept;

    QComboBox* mpChoice;
    cKQ4SpinBox64* mpSpin;
    QLabel* mpLabel;
    kmva::cDVIIntProperty* mpInt;
    unsigned int mBusy = 0;
    int mEditPage = 0;
};

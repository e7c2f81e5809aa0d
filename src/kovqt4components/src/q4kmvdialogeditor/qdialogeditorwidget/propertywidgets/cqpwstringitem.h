// cQPWStringItem: the property item of a text view property (8-bit or Unicode): the text
// (or the description of a predefined value) on the display page, a line edit on page 1 and
// the predefined values on page 2.
#pragma once

#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstackeditem.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kmva {
class cDVIAsciiStringProperty;
class cDVIUCStringProperty;
} // namespace kmva

/// One of the two typed properties is set. The choice box lists the descriptions of an
/// 8-bit property's predefined values and, unless it takes only those, "Custom..." last,
/// which opens the line edit. An 8-bit property holds names and keys that the form format
/// keeps as ASCII: a line with other characters is refused with a message and nothing is
/// written. Main thread only.
class cQPWStringItem : public cQPWStackedItem {
    Q_OBJECT

public:
    /// The work name of the deferred close after a revert.
    static constexpr const char* cCloseWorkName = "Close string editor later...";
    /// The last entry of the choice box of a property that takes free text.
    static constexpr const char* cCustomEntry = QT_TR_NOOP("Custom...");

    /// Builds the pages on table (not null) and shows the property's value.
    cQPWStringItem(cQVEConnectorTreeWidget* table, kmva::cDVIAbstractProperty* property);
    ~cQPWStringItem() override;

    /// Shows the value on every page; nothing while a slot of the item runs.
    piVoid sltUpdateInfo() override;

    /// The stack index a press on the display page opens: 1 or 2.
    [[nodiscard]] int editPage() const noexcept { return mEditPage; }

protected:
    /// Closes every editor of the table; opens the edit page when the display page showed.
    void mousePressEvent(QMouseEvent* event) override;

private Q_SLOTS:
    /// A choice: a predefined value is written; "Custom..." shows the line edit.
    void uiPredefinedValueSelected(int index);
    /// Return in the line edit: the line is written; the editor stays open.
    void uiChanged();
    /// Writes the default value, shows it and closes later.
    void uiClear();

private:
    /// The property's value as Unicode text (empty without a typed property).
    [[nodiscard]] QString valueText() const;
    /// Whether the property takes text other than its predefined values.
    [[nodiscard]] bool takesFreeText() const noexcept;
    /// Whether text fits the property: true for a Unicode one; for an 8-bit one, true when
    /// text is ASCII, else false after a message naming the first other character.
    [[nodiscard]] bool acceptsText(const QString& text);
    /// The index of the first predefined value whose text equals text, or -1.
    [[nodiscard]] int predefinedIndexOf(const QString& text) const;

    QComboBox* mpChoice;
    QLineEdit* mpEdit;
    QLabel* mpLabel;
    kmva::cDVIUCStringProperty* mpUnicode;
    kmva::cDVIAsciiStringProperty* mpAscii;
    unsigned int mBusy = 0;
    int mEditPage = 0;
};

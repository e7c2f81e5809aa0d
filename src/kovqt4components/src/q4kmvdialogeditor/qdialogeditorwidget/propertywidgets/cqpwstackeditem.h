// cQPWStackedItem: the frame that the property items of the form editor's property table
// share: a stack of a display page and edit pages, the revert button, the deferred close
// and the busy guard of slots that write from a widget.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"

#include <QStackedWidget>

class QHBoxLayout;
class QMouseEvent;
class QPushButton;
class QString;
class cQVEConnectorTreeWidget;

namespace kmva {
class cDVIAbstractProperty;
}

/// Page 0 is the display page, the others are edit pages. Borrows the table (its Qt parent
/// until the table places the item into a cell) and the property, which belongs to the
/// element's view property set and must outlive the item. Main thread only.
class cQPWStackedItem : public QStackedWidget, public krmi::cConnectable {
    Q_OBJECT

public:
    cQPWStackedItem(const cQPWStackedItem&) = delete;
    cQPWStackedItem& operator=(const cQPWStackedItem&) = delete;
    ~cQPWStackedItem() override;

    /// Shows the display page.
    piVoid sltCloseEditor();
    /// Re-reads the property and refreshes every widget of the item.
    virtual piVoid sltUpdateInfo() = 0;

    /// The table that created the item.
    [[nodiscard]] cQVEConnectorTreeWidget& table() const noexcept { return *mpTable; }
    /// The row's property (not owned).
    [[nodiscard]] kmva::cDVIAbstractProperty& property() const noexcept { return *mpProperty; }

    /// The tool tip of the revert buttons.
    static constexpr const char* cRevertToolTip = QT_TR_NOOP("Revert to default value!");

    /// A text of the table or of a property set (a topic, a help text, a predefined value's
    /// text) in the language of the moment; the text itself where the locale has none.
    [[nodiscard]] static QString trProperty(const char* text);

protected:
    /// table must not be null; it becomes the Qt parent.
    cQPWStackedItem(cQVEConnectorTreeWidget* table, kmva::cDVIAbstractProperty& property);

    /// A new page at the end of the stack: a plain widget with a horizontal layout of
    /// margin 0 and spacing 1, returned for the page's widgets.
    QHBoxLayout& addPage();
    /// A flat 16 x 16 button with the clear icon and the revert tool tip, added to layout.
    QPushButton& addRevertButton(QHBoxLayout& layout);
    /// The property's help text for tool tips, through trProperty.
    [[nodiscard]] QString helpText() const;
    /// Shows the display page from a zero-delay work named name on the main work queue, so
    /// that the page changes after the current event. The work does nothing when the item
    /// is gone by then.
    void closeEditorLater(const char* name);
    /// Emits the table's sigPropertyChanged.
    void notifyPropertyChanged();
    /// Emits the table's sigCloseEditors; then opens page (and returns true) when the
    /// display page is shown, else returns false.
    bool closeOthersAndOpen(int page);
    /// A press closes the other editors and opens page 1 when the display page is shown.
    void mousePressEvent(QMouseEvent* event) override;

private:
    cQVEConnectorTreeWidget* mpTable;
    kmva::cDVIAbstractProperty* mpProperty;
};

/// Raises a busy counter while it lives (slots that must not run inside each other).
class cQPWBusyGuard {
public:
    explicit cQPWBusyGuard(unsigned int& counter) noexcept : mCounter(counter) { ++mCounter; }
    cQPWBusyGuard(const cQPWBusyGuard&) = delete;
    cQPWBusyGuard& operator=(const cQPWBusyGuard&) = delete;
    ~cQPWBusyGuard() { --mCounter; }

private:
    unsigned int& mCounter;
};

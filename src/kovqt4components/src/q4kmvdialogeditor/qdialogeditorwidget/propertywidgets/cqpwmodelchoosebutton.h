// cQPWModelChooseButton: the model binding editor of the form editor's property table: the
// chooser of a model property (column 1) and the binding button of a bindable property
// (column 2). Both edit the property's binding, "parameter.path" as text.
#pragma once

#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstackeditem.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kmva {
class cDMDataModelDescriptor;
}

/// Page 0 a label with the binding ("unset" without one), page 1 a line edit with a choose
/// and a clear button. Main thread only.
class cQPWModelChooseButton : public cQPWStackedItem {
    Q_OBJECT

public:
    /// The work name of the deferred close after a clear.
    static constexpr const char* cCloseWorkName = "Close model choose editor...";

    /// Builds both pages on table (not null) for property (not null) and shows its binding.
    cQPWModelChooseButton(cQVEConnectorTreeWidget* table, kmva::cDVIAbstractProperty* property);
    ~cQPWModelChooseButton() override;

    /// Shows the binding on both pages; writes nothing.
    piVoid sltUpdateInfo() override;

protected:
    /// Closes every editor of the table; opens this one when it showed its display page,
    /// with the keyboard focus in the line, which starts empty instead of "unset".
    void mousePressEvent(QMouseEvent* event) override;

private Q_SLOTS:
    /// Emits the table's sigAssignNode with the property's name; the designer writes the
    /// chosen node itself.
    void uiChooseLocation();
    /// Removes the binding, emits sigPropertyChanged and closes later.
    void uiClearLocation();
    /// Return in the line: "parameter.path" (".path": the form's own model) becomes the
    /// binding; "" and "unset" remove it. A text without a path is refused with a warning
    /// and the stored binding is shown again.
    void uiApplyLocation();

private:
    /// The modal warning "Form designer" with text and the syntax hint, button Discard.
    void warn(const char* text);
    /// Stores binding, emits sigPropertyChanged and shows it.
    void apply(const kmva::cDMDataModelDescriptor& binding);

    QLabel* mpLabel;
    QLineEdit* mpEdit;
    QPushButton* mpClearButton;
    QPushButton* mpChooseButton;
};

// The widgets of one row of the form editor's property table: the kind of the value item a
// property gets, and the name cell, value item and binding button made and connected to the
// table for it.
#pragma once

class QWidget;
class cQPWModelChooseButton;
class cQPWNameItem;
class cQVEConnectorTreeWidget;

namespace kmva {
class cDVIAbstractProperty;
}

namespace kqpw {

/// The value item of a property, from its typed casts asked in this order: model, bool,
/// 8-bit or Unicode text, integer, pixmap, layout parameter, font. None for a property that
/// answers none of them (a void property).
enum class ePropertyItemKind { None, ModelChooser, Bool, String, Integer, Pixmap, Layout, Font };

[[nodiscard]] ePropertyItemKind propertyItemKind(kmva::cDVIAbstractProperty& property);

/// Whether the row gets a binding button: the property may be bound (flag 0x400 clear) and
/// is no model property, whose chooser in the value column edits the binding already.
[[nodiscard]] bool hasBindingButton(kmva::cDVIAbstractProperty& property);

/// The widgets of one row, children of the table until it places them into cells.
struct cRowWidgets {
    cQPWNameItem* name = nullptr;
    /// Null for None.
    QWidget* item = nullptr;
    /// Null when the row has no binding button.
    cQPWModelChooseButton* binding = nullptr;
};

/// Makes the row's widgets for property (borrowed; must outlive them) and connects them to
/// the table: sigUpdateInfo to their update slot, sigCloseEditors to sltCloseEditor, and the
/// name cell's sigDoubleClicked to a bool item's toggle and an integer item's next value.
[[nodiscard]] cRowWidgets createRowWidgets(cQVEConnectorTreeWidget& table,
                                           kmva::cDVIAbstractProperty& property);

} // namespace kqpw

// The widgets of one property row and their connections to the table.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwrowwidgets.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqveconnectortreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwboolitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwfontitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwintegeritem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwlayoutparamitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwmodelchoosebutton.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwnameitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwpixmapitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstringitem.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"

namespace {

/// The table's broadcasts reach item.
void connectToTable(cQVEConnectorTreeWidget& table, cQPWStackedItem& item) {
    table.sigUpdateInfo.connect(krmi::slotCall(item, &cQPWStackedItem::sltUpdateInfo), 1);
    table.sigCloseEditors.connect(krmi::slotCall(item, &cQPWStackedItem::sltCloseEditor), 1);
}

} // namespace

namespace kqpw {

ePropertyItemKind propertyItemKind(kmva::cDVIAbstractProperty& property) {
    if (property.isModel() != nullptr)
        return ePropertyItemKind::ModelChooser;
    if (property.isBool() != nullptr)
        return ePropertyItemKind::Bool;
    if (property.isAsciiString() != nullptr || property.isString() != nullptr)
        return ePropertyItemKind::String;
    if (property.isInt() != nullptr)
        return ePropertyItemKind::Integer;
    if (property.isPixmap() != nullptr)
        return ePropertyItemKind::Pixmap;
    if (property.isLayoutParameter() != nullptr)
        return ePropertyItemKind::Layout;
    if (property.isFont() != nullptr)
        return ePropertyItemKind::Font;
    return ePropertyItemKind::None;
}

bool hasBindingButton(kmva::cDVIAbstractProperty& property) {
    return (property.flags() & kmva::cDVIAbstractProperty::cNotBindable) == 0 &&
           property.isModel() == nullptr;
}

cRowWidgets createRowWidgets(cQVEConnectorTreeWidget& table, kmva::cDVIAbstractProperty& property) {
    cRowWidgets row;
    row.name = new cQPWNameItem(&table, &property);
    cQPWStackedItem* item = nullptr;
    switch (propertyItemKind(property)) {
    case ePropertyItemKind::ModelChooser:
        item = new cQPWModelChooseButton(&table, &property);
        break;
    case ePropertyItemKind::Bool: {
        auto* const flag = new cQPWBoolItem(&table, &property);
        row.name->sigDoubleClicked.connect(krmi::slotCall(*flag, &cQPWBoolItem::sltToggleValue), 1);
        item = flag;
        break;
    }
    case ePropertyItemKind::String:
        item = new cQPWStringItem(&table, &property);
        break;
    case ePropertyItemKind::Integer: {
        auto* const number = new cQPWIntegerItem(&table, &property);
        row.name->sigDoubleClicked.connect(
            krmi::slotCall(*number, &cQPWIntegerItem::sltNextPredefinedValue), 1);
        item = number;
        break;
    }
    case ePropertyItemKind::Pixmap:
        item = new cQPWPixmapItem(&table, &property);
        break;
    case ePropertyItemKind::Layout:
        item = new cQPWLayoutParamItem(&table, &property);
        break;
    case ePropertyItemKind::Font:
        item = new cQPWFontItem(&table, &property);
        break;
    case ePropertyItemKind::None:
        break;
    }
    if (item != nullptr) {
        connectToTable(table, *item);
        row.item = item;
    }
    if (hasBindingButton(property)) {
        row.binding = new cQPWModelChooseButton(&table, &property);
        connectToTable(table, *row.binding);
    }
    return row;
}

} // namespace kqpw

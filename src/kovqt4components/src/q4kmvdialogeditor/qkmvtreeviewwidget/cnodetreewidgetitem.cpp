// A node row of the data model tree window: name, type and value of one node.
#include "kovqt4components/src/q4kmvdialogeditor/qkmvtreeviewwidget/cnodetreewidgetitem.h"

#include "kov_core/pi/debugline.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cnumberconversion.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>

namespace {

constexpr const char* cNodeTreeWidgetItemModule =
    "kovqt4components/src/q4kmvdialogeditor/qkmvtreeviewwidget/cnodetreewidgetitem";

/// The value of node read through a typed view of it.
template <class T, class P> T valueOf(kmva::cAbstractNodeUI& node) {
    const kmva::tGenericNode<T, P> view(node);
    return view.value();
}

/// " = " and the value of node by its type name; empty for other types.
QString valueText(kmva::cAbstractNodeUI& node, const kstd::cAsciiString& type) {
    const kstd::cNumberConversionFormat decimal(10);
    if (type == "cString") {
        return QStringLiteral(" = \"") +
               qstr(valueOf<kucs::cString, kmva::cIndexModelProperties>(node)) +
               QStringLiteral("\"");
    }
    if (type == "piInt64") {
        return QStringLiteral(" = ") +
               qstr(kstd::cNumberConversion::toString(
                   valueOf<std::int64_t, kmva::cRangeModelProperties>(node), decimal));
    }
    if (type == "piDouble") {
        return QStringLiteral(" = ") +
               qstr(kstd::cNumberConversion::toStringFromDouble(
                   valueOf<double, kmva::cDRangeModelProperties>(node), decimal));
    }
    if (type == "piBool") {
        return valueOf<bool, kmva::cBasicModelProperties>(node) ? QStringLiteral(" = \"true\"")
                                                                : QStringLiteral(" = \"false\"");
    }
    return {};
}

} // namespace

cNodeTreeWidgetItem::cNodeTreeWidgetItem(QTreeWidgetItem* parent, kmva::cAbstractNodeUI* node)
    : QTreeWidgetItem(parent), mpNode(node) {
    sltUpdateText();
    mpNode->sigChanged().connect(krmi::slotCall(*this, &cNodeTreeWidgetItem::sltUpdateText), 1);
}

cNodeTreeWidgetItem::~cNodeTreeWidgetItem() = default;

piVoid cNodeTreeWidgetItem::sltUpdateText() {
    const kstd::cAsciiString type = mpNode->typeName();
    QString text = qstr(mpNode->name()) + QStringLiteral(" : ") + qstr(type);
    if (!mpNode->isValid()) {
        kpi::debugLine(cNodeTreeWidgetItemModule, __LINE__, "+++ WARNING: Node ", mpNode->name(),
                       " has no object!");
        text.clear();
    } else if (mpNode->basicProperties().isReadable()) {
        // A value that cannot be shown leaves name and type; the change itself goes on.
        try {
            text += valueText(*mpNode, type);
        } catch (const kstd::cAbstractException& e) {
            kpi::debugLine(cNodeTreeWidgetItemModule, __LINE__, "Node ", mpNode->name(),
                           ": no value shown");
            e.dump();
        }
    }
    setText(0, text);
    return {};
}

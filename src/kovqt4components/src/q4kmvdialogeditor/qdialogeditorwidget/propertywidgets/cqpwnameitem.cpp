// The name cell of a property row: bold name, direction marker, help tool tips.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwnameitem.h"

#include "kov_core/rmi/cabstractsignal.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstackeditem.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

/// The direction label's text and tool tip for the two lowest flag bits.
struct cDirectionText {
    const char* text;
    const char* toolTip;
};

// Texts of the table, translated where they are shown.
const cDirectionText cDirections[4] = {
    {"", ""},
    {QT_TRANSLATE_NOOP("cQPWStackedItem", "(in)"),
     QT_TRANSLATE_NOOP("cQPWStackedItem",
                       "<b>View input.</b><br>View takes data from this property. "
                       "When connected to a node data will <b>never changed</b> by view.")},
    {QT_TRANSLATE_NOOP("cQPWStackedItem", "(out)"),
     QT_TRANSLATE_NOOP("cQPWStackedItem",
                       "<b>View output.</b><br>When property is connected to a node view "
                       "changes the value of this node but view ignores changes of node.")},
    {QT_TRANSLATE_NOOP("cQPWStackedItem", "(in/out)"),
     QT_TRANSLATE_NOOP("cQPWStackedItem",
                       "<b>View input / output.</b><br>When property is connected to a node "
                       "the view synchronizes from / to this node.")},
};

} // namespace

cQPWNameItem::cQPWNameItem(QWidget* table, kmva::cDVIAbstractProperty* property)
    : QWidget(table), mpProperty(property) {
    auto* const layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* const direction = new QLabel(this);
    auto* const name = new QLabel(this);
    direction->setObjectName(QStringLiteral("direction"));
    name->setObjectName(QStringLiteral("name"));
    direction->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = name->font();
    bold.setWeight(QFont::Bold);
    name->setFont(bold);
    name->setText(qstr(property->name()));
    name->setToolTip(cQPWStackedItem::trProperty(property->help().c_str()));
    const cDirectionText& d = cDirections[property->flags() & 3U];
    direction->setText(cQPWStackedItem::trProperty(d.text));
    direction->setToolTip(cQPWStackedItem::trProperty(d.toolTip));
    layout->addSpacing(100);
    layout->addWidget(name);
    layout->addWidget(direction);
    sigDoubleClicked.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cQPWNameItem::~cQPWNameItem() = default;

void cQPWNameItem::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    try {
        sigDoubleClicked();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWNameItem::mouseDoubleClickEvent");
    }
}

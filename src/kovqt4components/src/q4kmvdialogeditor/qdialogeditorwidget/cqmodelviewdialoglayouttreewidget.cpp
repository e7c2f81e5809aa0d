// The layout tree and its element items.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialoglayouttreewidget.h"

#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"

#include <QMouseEvent>

cQModelViewDialogLayoutTreeItem::cQModelViewDialogLayoutTreeItem(
    QTreeWidget* tree, cQAbstractDialogLayoutItem* element, const QString& text)
    : QTreeWidgetItem(tree, cType), mpElement(element) {
    setText(0, text);
}

cQModelViewDialogLayoutTreeItem::cQModelViewDialogLayoutTreeItem(
    QTreeWidgetItem* parent, cQAbstractDialogLayoutItem* element, const QString& text)
    : QTreeWidgetItem(parent, cType), mpElement(element) {
    setText(0, text);
}

cQModelViewDialogLayoutTreeItem::~cQModelViewDialogLayoutTreeItem() = default;

cQAbstractDialogLayoutItem*
cQModelViewDialogLayoutTreeItem::elementOf(const QTreeWidgetItem* item) {
    if (item == nullptr || item->type() != cType)
        return nullptr;
    return static_cast<const cQModelViewDialogLayoutTreeItem*>(item)->element();
}

cQModelViewDialogLayoutTreeWidget::cQModelViewDialogLayoutTreeWidget(QWidget* parent)
    : QTreeWidget(parent) {
    mActivationWork.setName(cActivationWorkName);
    mActivationWork.connectAction(
        krmi::slotCall(*this, &cQModelViewDialogLayoutTreeWidget::sltActivate));
    kpi::schedule(mActivationWork);
    setColumnCount(1);
    setHeaderHidden(true);
    connect(this, &QTreeWidget::currentItemChanged, this,
            &cQModelViewDialogLayoutTreeWidget::sltCurrentItemChanged);
    connect(this, &QTreeWidget::itemPressed, this,
            &cQModelViewDialogLayoutTreeWidget::sltItemSelected);
}

cQModelViewDialogLayoutTreeWidget::~cQModelViewDialogLayoutTreeWidget() {
    // The base deletes the items after this: their removal must not reach this object.
    QObject::disconnect(this, nullptr, this, nullptr);
    kpi::unschedule(mActivationWork);
}

void cQModelViewDialogLayoutTreeWidget::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    try {
        if (event->button() != Qt::LeftButton && currentItem() != nullptr)
            sigItemRightClicked(currentItem());
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogLayoutTreeWidget::mousePressEvent");
    }
}

void cQModelViewDialogLayoutTreeWidget::sltCurrentItemChanged(QTreeWidgetItem* current,
                                                              QTreeWidgetItem*) {
    try {
        itemTouched(current);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent(
            "cQModelViewDialogLayoutTreeWidget::sltCurrentItemChanged");
    }
}

void cQModelViewDialogLayoutTreeWidget::sltItemSelected(QTreeWidgetItem* item, int) {
    try {
        itemTouched(item);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogLayoutTreeWidget::sltItemSelected");
    }
}

void cQModelViewDialogLayoutTreeWidget::itemTouched(QTreeWidgetItem* item) {
    if (item == nullptr)
        return;
    mActivationWork.start(cActivationDelay, kpi::cWork::SingleTask);
    sigItemHovered(item);
}

piVoid cQModelViewDialogLayoutTreeWidget::sltActivate() {
    sigItemActivated(currentItem());
    return {};
}

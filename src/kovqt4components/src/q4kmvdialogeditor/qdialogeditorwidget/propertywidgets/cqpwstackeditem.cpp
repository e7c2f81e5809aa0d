// The shared frame of the property items: pages, revert button, deferred close.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstackeditem.h"

#include "kov_core/pi/cwork.h"
#include "kov_core/pi/schedule.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqveconnectortreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwicons.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <cassert>
#include <string>

namespace {

/// A single task that shows the display page of an item, unless the item is gone.
class cQPWCloseWork : public kpi::cWork {
public:
    explicit cQPWCloseWork(cQPWStackedItem& item) : mpItem(&item) {}
    void action() override {
        if (mpItem)
            (void)mpItem->sltCloseEditor();
    }

private:
    QPointer<cQPWStackedItem> mpItem;
};

} // namespace

cQPWStackedItem::cQPWStackedItem(cQVEConnectorTreeWidget* table,
                                 kmva::cDVIAbstractProperty& property)
    : QStackedWidget(table), mpTable(table), mpProperty(&property) {
    assert(table != nullptr && "A property item needs its table!");
}

cQPWStackedItem::~cQPWStackedItem() = default;

piVoid cQPWStackedItem::sltCloseEditor() {
    setCurrentIndex(0);
    return {};
}

QHBoxLayout& cQPWStackedItem::addPage() {
    auto* const page = new QWidget(this);
    auto* const layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    addWidget(page);
    return *layout;
}

QPushButton& cQPWStackedItem::addRevertButton(QHBoxLayout& layout) {
    auto* const button = new QPushButton(layout.parentWidget());
    button->setFixedSize(16, 16);
    button->setFlat(true);
    button->setIcon(kqpwicons::clearIcon());
    button->setIconSize(QSize(16, 16));
    button->setToolTip(trProperty(cRevertToolTip));
    layout.addWidget(button);
    return *button;
}

QString cQPWStackedItem::helpText() const { return trProperty(mpProperty->help().c_str()); }

QString cQPWStackedItem::trProperty(const char* text) {
    return QCoreApplication::translate("cQPWStackedItem", text);
}

void cQPWStackedItem::closeEditorLater(const char* name) {
    kstd::tAutoPtr<kpi::cWork> work(new cQPWCloseWork(*this));
    work->setName(name);
    work->start(0, kpi::cWork::SingleTask);
    (void)kpi::schedule(work);
}

void cQPWStackedItem::notifyPropertyChanged() { mpTable->sigPropertyChanged(); }

bool cQPWStackedItem::closeOthersAndOpen(int page) {
    mpTable->sigCloseEditors();
    if (currentIndex() != 0)
        return false;
    setCurrentIndex(page);
    return true;
}

void cQPWStackedItem::mousePressEvent(QMouseEvent* event) {
    try {
        if (closeOthersAndOpen(1))
            return;
    } catch (...) {
        const std::string where = std::string(metaObject()->className()) + "::mousePressEvent";
        cKQ4ExceptionHandler::handleCurrent(where.c_str());
        return;
    }
    QWidget::mousePressEvent(event);
}

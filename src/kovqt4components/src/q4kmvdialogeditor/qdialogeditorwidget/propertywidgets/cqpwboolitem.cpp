// The bool property item: display label and "false"/"true" combo box.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwboolitem.h"

#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "mva2/kov_mva/view/cdviboolproperty.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

cQPWBoolItem::cQPWBoolItem(cQVEConnectorTreeWidget* table, kmva::cDVIAbstractProperty* property)
    : cQPWStackedItem(table, *property), mpBool(property->isBool()) {
    QHBoxLayout& display = addPage();
    mpLabel = new QLabel(display.parentWidget());
    mpLabel->setToolTip(helpText());
    display.addWidget(mpLabel);
    QHBoxLayout& edit = addPage();
    mpCombo = new QComboBox(edit.parentWidget());
    mpCombo->setToolTip(helpText());
    mpCombo->addItem(trProperty("false"));
    mpCombo->addItem(trProperty("true"));
    edit.addWidget(mpCombo);
    // activated, not currentIndexChanged: a repeated choice writes too, a set index never.
    connect(mpCombo, &QComboBox::activated, this, &cQPWBoolItem::uiToggled);
    (void)sltUpdateInfo();
}

cQPWBoolItem::~cQPWBoolItem() = default;

piVoid cQPWBoolItem::sltUpdateInfo() {
    if (mBusy != 0 || mpBool == nullptr)
        return {};
    const cKQ4SignalBlocker quiet(*mpCombo);
    const bool value = mpBool->value();
    mpCombo->setCurrentIndex(value ? 1 : 0);
    mpLabel->setText(trProperty(value ? "true" : "false"));
    return {};
}

piVoid cQPWBoolItem::sltToggleValue() {
    if (mpBool == nullptr)
        return {};
    *mpBool = !mpBool->value();
    notifyPropertyChanged();
    return sltUpdateInfo();
}

void cQPWBoolItem::uiToggled(int index) {
    try {
        const cQPWBusyGuard busy(mBusy);
        mpLabel->setText(trProperty(index != 0 ? "true" : "false"));
        if (mpBool != nullptr)
            *mpBool = index != 0;
        notifyPropertyChanged();
        // The combo box is not hidden from inside its own signal.
        closeEditorLater(cCloseWorkName);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWBoolItem::uiToggled");
    }
}

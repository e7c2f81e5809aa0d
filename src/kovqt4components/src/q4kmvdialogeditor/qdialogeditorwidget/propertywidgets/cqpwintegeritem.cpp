// The integer property item: display label, 64-bit spin box and predefined values.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwintegeritem.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "kovqt4/src/q4assist/ckq4spinbox64.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/cdviintproperty.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr const char* cIntegerItemSource =
    "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwintegeritem";

void traceInteger(unsigned int line, const char* text) {
    kpi::system().debugOut.debugMessage(cIntegerItemSource, line)
        << text << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
}

QString decimalText(qint64 value) {
    kstd::cAsciiString text;
    text.addNum(value);
    return qstr(text);
}

} // namespace

cQPWIntegerItem::cQPWIntegerItem(cQVEConnectorTreeWidget* table,
                                 kmva::cDVIAbstractProperty* property)
    : cQPWStackedItem(table, *property), mpInt(property->isInt()) {
    const QString help = helpText();
    QHBoxLayout& display = addPage();
    mpLabel = new QLabel(display.parentWidget());
    mpLabel->setToolTip(help);
    display.addWidget(mpLabel);

    QHBoxLayout& spinPage = addPage();
    mpSpin = new cKQ4SpinBox64(spinPage.parentWidget());
    mpSpin->setToolTip(help);
    spinPage.addWidget(mpSpin);
    QPushButton& spinRevert = addRevertButton(spinPage);
    connect(mpSpin, &QAbstractSpinBox::editingFinished, this, &cQPWIntegerItem::uiChanged);
    connect(mpSpin, &cKQ4SpinBox64::valueChanged, this, &cQPWIntegerItem::uiDecimalChanged);
    connect(&spinRevert, &QPushButton::clicked, this, &cQPWIntegerItem::uiClear);

    QHBoxLayout& choicePage = addPage();
    mpChoice = new QComboBox(choicePage.parentWidget());
    mpChoice->setToolTip(help);
    choicePage.addWidget(mpChoice);
    QPushButton& choiceRevert = addRevertButton(choicePage);
    if (mpInt != nullptr) {
        for (const kmva::cDVIIntProperty::tPredefinedValue& v : mpInt->predefinedValues())
            mpChoice->addItem(trProperty(v.text.c_str()));
        if (mpChoice->count() > 0 && hasRange())
            mpChoice->addItem(trProperty(cCustomEntry));
        if (hasRange()) {
            // Quiet: clamping the spin box's start value into the range is no user edit.
            const cKQ4SignalBlocker quiet(*mpSpin);
            mpSpin->setRange(mpInt->minimum(), mpInt->maximum());
        }
    }
    connect(mpChoice, &QComboBox::activated, this, &cQPWIntegerItem::uiPredefinedValueSelected);
    connect(&choiceRevert, &QPushButton::clicked, this, &cQPWIntegerItem::uiClear);
    mEditPage = mpChoice->count() > 0 ? 2 : 1;
    (void)sltUpdateInfo();
}

cQPWIntegerItem::~cQPWIntegerItem() = default;

bool cQPWIntegerItem::hasRange() const noexcept {
    return mpInt != nullptr && mpInt->minimum() <= mpInt->maximum();
}

int cQPWIntegerItem::predefinedIndexOf(qint64 value) const noexcept {
    const kmva::cDVIIntProperty::tPredefinedValues& values = mpInt->predefinedValues();
    int index = 0;
    for (const kmva::cDVIIntProperty::tPredefinedValue& v : values) {
        if (v.value == value)
            return index;
        ++index;
    }
    return -1;
}

piVoid cQPWIntegerItem::sltUpdateInfo() {
    traceInteger(__LINE__, "cQPWIntegerItem::sltUpdateInfo()");
    if (mBusy != 0 || mpInt == nullptr)
        return {};
    const cKQ4SignalBlocker quietChoice(*mpChoice);
    const cKQ4SignalBlocker quietSpin(*mpSpin);
    const qint64 value = mpInt->value();
    mpSpin->setValue(value);
    QString text = decimalText(value);
    if (hasRange())
        mEditPage = 1;
    const int index = predefinedIndexOf(value);
    if (index >= 0) {
        mpChoice->setCurrentIndex(index);
        mEditPage = 2;
        text = trProperty(mpInt->predefinedValues()[static_cast<unsigned int>(index)].text.c_str());
    }
    mpLabel->setText(text);
    return {};
}

void cQPWIntegerItem::uiChanged() {
    try {
        traceInteger(__LINE__, "uiChanged!");
        if (mBusy != 0)
            return;
        const cQPWBusyGuard busy(mBusy);
        const cKQ4SignalBlocker quietChoice(*mpChoice);
        const cKQ4SignalBlocker quietSpin(*mpSpin);
        const qint64 value = mpSpin->value();
        QString text = decimalText(value);
        if (mpInt != nullptr) {
            *mpInt = value;
            const int index = predefinedIndexOf(value);
            if (index >= 0) {
                mpChoice->setCurrentIndex(index);
                text = trProperty(
                    mpInt->predefinedValues()[static_cast<unsigned int>(index)].text.c_str());
                mEditPage = 2;
            }
        }
        mpLabel->setText(text);
        notifyPropertyChanged();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWIntegerItem::uiChanged");
    }
}

void cQPWIntegerItem::uiDecimalChanged(qint64) {
    traceInteger(__LINE__, "cQPWIntegerItem::uiDecimalChanged(int)");
    uiChanged();
}

void cQPWIntegerItem::uiPredefinedValueSelected(int index) {
    try {
        if (mBusy != 0)
            return;
        const cQPWBusyGuard busy(mBusy);
        if (mpInt == nullptr)
            return;
        const cKQ4SignalBlocker quietChoice(*mpChoice);
        const cKQ4SignalBlocker quietSpin(*mpSpin);
        qint64 value = mpInt->value();
        QString text = decimalText(value);
        if (hasRange() && index >= mpChoice->count() - 1) {
            // "Custom...": the spin box takes over; nothing is written.
            mEditPage = 1;
            setCurrentIndex(1);
            mpSpin->setValue(value);
            return;
        }
        const kmva::cDVIIntProperty::tPredefinedValues& values = mpInt->predefinedValues();
        if (index >= 0 && static_cast<unsigned int>(index) < values.size()) {
            value = values[static_cast<unsigned int>(index)].value;
            text = trProperty(values[static_cast<unsigned int>(index)].text.c_str());
        }
        mpLabel->setText(text);
        *mpInt = value;
        notifyPropertyChanged();
        mpSpin->setValue(value);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWIntegerItem::uiPredefinedValueSelected");
    }
}

void cQPWIntegerItem::uiClear() {
    try {
        if (mpInt == nullptr)
            return;
        *mpInt = mpInt->defaultValue();
        notifyPropertyChanged();
        (void)sltUpdateInfo();
        closeEditorLater(cCloseWorkName);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWIntegerItem::uiClear");
    }
}

piVoid cQPWIntegerItem::sltNextPredefinedValue() {
    if (mpInt == nullptr)
        return {};
    const int entries = mpChoice->count() - (hasRange() ? 1 : 0);
    if (mpChoice->count() > 0) {
        int next = mpChoice->currentIndex() + 1;
        if (next >= entries)
            next = 0;
        {
            const cKQ4SignalBlocker quiet(*mpChoice);
            mpChoice->setCurrentIndex(next);
        }
        uiPredefinedValueSelected(next);
    }
    return {};
}

void cQPWIntegerItem::mousePressEvent(QMouseEvent* event) {
    try {
        traceInteger(__LINE__, "cQPWIntegerItem::mousePressEvent(QMouseEvent* p)");
        if (closeOthersAndOpen(mEditPage)) {
            if (mEditPage == 1)
                mpSpin->setFocus(Qt::OtherFocusReason);
            return;
        }
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWIntegerItem::mousePressEvent");
        return;
    }
    QWidget::mousePressEvent(event);
}

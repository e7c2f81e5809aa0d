// The text property item: display label, line edit and predefined values.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstringitem.h"

#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr const char* cStringItemSource =
    "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstringitem";

void traceString(unsigned int line, const char* text) {
    kpi::system().debugOut.debugMessage(cStringItemSource, line)
        << text << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
}

/// 8-bit text as Unicode, "?" for bytes above 0x7f.
QString unicodeOfAscii(const kstd::cAsciiString& text) { return qstr(kucs::cString(text, '?')); }

/// ASCII text as 8-bit text.
kstd::cAsciiString asciiOfUnicode(const QString& text) { return qstr(text).ascii('?'); }

} // namespace

cQPWStringItem::cQPWStringItem(cQVEConnectorTreeWidget* table, kmva::cDVIAbstractProperty* property)
    : cQPWStackedItem(table, *property), mpUnicode(property->isString()),
      mpAscii(property->isAsciiString()) {
    const QString help = helpText();
    QHBoxLayout& display = addPage();
    mpLabel = new QLabel(display.parentWidget());
    mpLabel->setToolTip(help);
    mpLabel->setWordWrap(true);
    mpLabel->setMaximumWidth(320);
    display.addWidget(mpLabel);

    QHBoxLayout& linePage = addPage();
    mpEdit = new QLineEdit(linePage.parentWidget());
    mpEdit->setToolTip(help);
    linePage.addWidget(mpEdit);
    QPushButton& lineRevert = addRevertButton(linePage);
    connect(mpEdit, &QLineEdit::returnPressed, this, &cQPWStringItem::uiChanged);
    connect(&lineRevert, &QPushButton::clicked, this, &cQPWStringItem::uiClear);

    QHBoxLayout& choicePage = addPage();
    mpChoice = new QComboBox(choicePage.parentWidget());
    mpChoice->setToolTip(help);
    choicePage.addWidget(mpChoice);
    QPushButton& choiceRevert = addRevertButton(choicePage);
    if (mpAscii != nullptr) {
        for (const kmva::cDVIAsciiStringProperty::tPredefinedValue& v : mpAscii->predefinedValues())
            mpChoice->addItem(trProperty(v.text.c_str()));
    }
    if (takesFreeText() && mpChoice->count() > 0)
        mpChoice->addItem(trProperty(cCustomEntry));
    connect(mpChoice, &QComboBox::activated, this, &cQPWStringItem::uiPredefinedValueSelected);
    connect(&choiceRevert, &QPushButton::clicked, this, &cQPWStringItem::uiClear);
    mEditPage = mpChoice->count() > 0 ? 2 : 1;
    kpi::system().debugOut.debugMessage(cStringItemSource, __LINE__)
        << "EditWidget: " << mEditPage << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
    (void)sltUpdateInfo();
}

cQPWStringItem::~cQPWStringItem() = default;

bool cQPWStringItem::takesFreeText() const noexcept {
    return mpAscii == nullptr || !mpAscii->onlyPredefinedValuesAllowed();
}

QString cQPWStringItem::valueText() const {
    if (mpUnicode != nullptr)
        return qstr(mpUnicode->value());
    if (mpAscii != nullptr)
        return unicodeOfAscii(mpAscii->value());
    return {};
}

bool cQPWStringItem::acceptsText(const QString& text) {
    if (mpAscii == nullptr)
        return true;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            continue;
        const QString name = qstr(property().name());
        QMessageBox::warning(this, tr("Form designer"),
                             tr("\"%1\" takes ASCII characters only (letters A-Z, digits, "
                                "punctuation), as the form file keeps it; \"%2\" is not one. "
                                "The value stays as it was.")
                                 .arg(name, QString(c)));
        mpEdit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

int cQPWStringItem::predefinedIndexOf(const QString& text) const {
    if (mpAscii == nullptr)
        return -1;
    int index = 0;
    for (const kmva::cDVIAsciiStringProperty::tPredefinedValue& v : mpAscii->predefinedValues()) {
        if (unicodeOfAscii(v.value) == text)
            return index;
        ++index;
    }
    return -1;
}

piVoid cQPWStringItem::sltUpdateInfo() {
    traceString(__LINE__, "cQPWStringItem::sltUpdateInfo()");
    if (mBusy != 0)
        return {};
    const cKQ4SignalBlocker quietChoice(*mpChoice);
    const cKQ4SignalBlocker quietEdit(*mpEdit);
    const QString value = valueText();
    QString shown = value;
    const int index = predefinedIndexOf(value);
    if (index >= 0) {
        mpChoice->setCurrentIndex(index);
        shown =
            trProperty(mpAscii->predefinedValues()[static_cast<unsigned int>(index)].text.c_str());
        mEditPage = 2;
    }
    // The line edit holds the value itself, the label what the user reads.
    mpEdit->setText(value);
    mpLabel->setText(shown);
    return {};
}

void cQPWStringItem::uiChanged() {
    try {
        traceString(__LINE__, "cQPWStringItem::uiChanged()!");
        if (mBusy != 0)
            return;
        const cQPWBusyGuard busy(mBusy);
        const cKQ4SignalBlocker quietChoice(*mpChoice);
        const cKQ4SignalBlocker quietEdit(*mpEdit);
        const QString text = mpEdit->text();
        if (!acceptsText(text))
            return;
        mpLabel->setText(text);
        if (mpUnicode != nullptr)
            *mpUnicode = qstr(text);
        if (mpAscii != nullptr)
            *mpAscii = asciiOfUnicode(text);
        if (text.isEmpty()) {
            if (mpChoice->count() > 0)
                mEditPage = 2;
        } else if (const int index = predefinedIndexOf(text); index >= 0) {
            mpChoice->setCurrentIndex(index);
            mEditPage = 2;
        }
        notifyPropertyChanged();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWStringItem::uiChanged");
    }
}

void cQPWStringItem::uiPredefinedValueSelected(int index) {
    try {
        if (mBusy != 0)
            return;
        const cQPWBusyGuard busy(mBusy);
        const cKQ4SignalBlocker quietChoice(*mpChoice);
        const cKQ4SignalBlocker quietEdit(*mpEdit);
        QString value = valueText();
        QString shown = value;
        if (takesFreeText() && index >= mpChoice->count() - 1) {
            // "Custom...": the line edit takes over; nothing is written.
            mEditPage = 1;
            setCurrentIndex(1);
        } else {
            if (mpAscii != nullptr && index >= 0 &&
                static_cast<unsigned int>(index) < mpAscii->predefinedValues().size()) {
                const kmva::cDVIAsciiStringProperty::tPredefinedValue& v =
                    mpAscii->predefinedValues()[static_cast<unsigned int>(index)];
                value = unicodeOfAscii(v.value);
                shown = trProperty(v.text.c_str());
            }
            mpLabel->setText(shown);
            if (mpAscii != nullptr)
                *mpAscii = asciiOfUnicode(value);
            notifyPropertyChanged();
        }
        mpEdit->setText(value);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWStringItem::uiPredefinedValueSelected");
    }
}

void cQPWStringItem::uiClear() {
    try {
        if (mpUnicode != nullptr)
            *mpUnicode = mpUnicode->defaultValue();
        if (mpAscii != nullptr)
            *mpAscii = mpAscii->defaultValue();
        if (mpChoice->count() > 0)
            mEditPage = 2;
        (void)sltUpdateInfo();
        notifyPropertyChanged();
        closeEditorLater(cCloseWorkName);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWStringItem::uiClear");
    }
}

void cQPWStringItem::mousePressEvent(QMouseEvent* event) {
    try {
        traceString(__LINE__, "cQPWStringItem::mousePressEvent(QMouseEvent* p)");
        if (closeOthersAndOpen(mEditPage)) {
            mpEdit->setFocus(Qt::OtherFocusReason);
            return;
        }
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWStringItem::mousePressEvent");
        return;
    }
    QWidget::mousePressEvent(event);
}

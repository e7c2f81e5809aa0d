// The font property item: display label, font chooser and revert.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwfontitem.h"

#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/cdvifontproperty.h"

#include <QFont>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

cQPWFontItem::cQPWFontItem(cQVEConnectorTreeWidget* table, kmva::cDVIAbstractProperty* property)
    : cQPWStackedItem(table, *property), mpFont(property->isFont()) {
    const QString help = helpText();
    QHBoxLayout& display = addPage();
    mpLabel = new QLabel(display.parentWidget());
    mpLabel->setToolTip(help);
    display.addWidget(mpLabel);
    QHBoxLayout& edit = addPage();
    mpChooser = new QFontComboBox(edit.parentWidget());
    mpChooser->setToolTip(help);
    edit.addWidget(mpChooser);
    edit.addSpacing(100);
    mpRevert = &addRevertButton(edit);
    mpRevert->setToolTip(QString::fromLatin1(cRevertFontToolTip));
    connect(mpChooser, &QFontComboBox::currentFontChanged, this, &cQPWFontItem::uiFontChanged);
    connect(mpRevert, &QPushButton::clicked, this, &cQPWFontItem::uiClear);
    (void)sltUpdateInfo();
}

cQPWFontItem::~cQPWFontItem() = default;

piVoid cQPWFontItem::sltUpdateInfo() {
    if (mpFont == nullptr)
        return {};
    const cKQ4SignalBlocker quiet(*mpChooser);
    const QString text = qstr(mpFont->value());
    QFont font;
    // fromString reads Qt 6's form and Qt 4's ten-field form; a text it cannot read leaves
    // the default font in the chooser.
    if (!text.isEmpty())
        (void)font.fromString(text);
    mpChooser->setCurrentFont(font);
    mpLabel->setText(text.isEmpty() ? trProperty(cDefaultFontText) : text);
    return {};
}

void cQPWFontItem::uiFontChanged(const QFont& font) {
    try {
        if (mpFont == nullptr)
            return;
        kucs::cString text = qstr(font.toString());
        mpFont->swapValue(text);
        notifyPropertyChanged();
        (void)sltUpdateInfo();
        (void)sltCloseEditor();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWFontItem::uiFontChanged");
    }
}

void cQPWFontItem::uiClear() {
    try {
        if (mpFont != nullptr)
            mpFont->setValue(mpFont->defaultValue());
        notifyPropertyChanged();
        (void)sltUpdateInfo();
        closeEditorLater(cCloseWorkName);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWFontItem::uiClear");
    }
}

// The layout property item: display label, dialog button and "Set defaults!".
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwlayoutparamitem.h"

#include "kov_core/std/tautoptr.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvdialogparameterdlg/cqlayoutparamdialog.h"
#include "mva2/kov_mva/view/cdvilayoutproperty.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

cQPWLayoutParamItem::cQPWLayoutParamItem(cQVEConnectorTreeWidget* table,
                                         kmva::cDVIAbstractProperty* property)
    : cQPWStackedItem(table, *property), mpLayout(property->isLayoutParameter()) {
    const QString help = helpText();
    QHBoxLayout& display = addPage();
    mpLabel = new QLabel(display.parentWidget());
    mpLabel->setToolTip(help);
    display.addWidget(mpLabel);
    QHBoxLayout& edit = addPage();
    mpParameters = new QPushButton(QStringLiteral("..."), edit.parentWidget());
    mpParameters->setToolTip(help);
    edit.addWidget(mpParameters);
    mpRevert = &addRevertButton(edit);
    mpRevert->setToolTip(QString::fromLatin1(cDefaultsToolTip));
    connect(mpParameters, &QPushButton::clicked, this, &cQPWLayoutParamItem::uiChangeParameters);
    connect(mpRevert, &QPushButton::clicked, this, &cQPWLayoutParamItem::uiBackToDefaults);
    (void)sltUpdateInfo();
}

cQPWLayoutParamItem::~cQPWLayoutParamItem() = default;

piVoid cQPWLayoutParamItem::sltUpdateInfo() {
    if (mpLayout == nullptr)
        return {};
    mpLabel->setText(qstr(mpLayout->value().toString()));
    return {};
}

void cQPWLayoutParamItem::uiChangeParameters() {
    try {
        if (mpLayout == nullptr)
            return;
        const kstd::tAutoPtr<cQLayoutParamDialog> dialog(
            new cQLayoutParamDialog(nullptr, mpLayout->value()));
        if (dialog->exec() != 0) {
            *mpLayout = dialog->layoutParameter();
            notifyPropertyChanged();
            (void)sltUpdateInfo();
        }
        (void)sltCloseEditor();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWLayoutParamItem::uiChangeParameters");
    }
}

void cQPWLayoutParamItem::uiBackToDefaults() {
    try {
        if (mpLayout != nullptr)
            *mpLayout = kmva::cDVLayoutParameter();
        notifyPropertyChanged();
        (void)sltUpdateInfo();
        closeEditorLater(cCloseWorkName);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWLayoutParamItem::uiBackToDefaults");
    }
}

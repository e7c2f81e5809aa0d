// The layout property item: display label, dialog button and "Set defaults!".
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwlayoutparamitem.h"

#include "kov_core/std/tautoptr.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvdialogparameterdlg/cqlayoutparamdialog.h"
#include "mva2/kov_mva/view/cdvilayoutproperty.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <string>
#include <string_view>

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
    // "Preferred, Min: 10, 2": the mode in the language of the moment.
    const kstd::cAsciiString text = mpLayout->value().toString();
    const std::string_view whole(text.c_str(), text.length());
    const std::size_t comma = std::min(whole.find(','), whole.size());
    mpLabel->setText(trProperty(std::string(whole.substr(0, comma)).c_str()) +
                     QString::fromLatin1(whole.data() + comma,
                                         static_cast<qsizetype>(whole.size() - comma)));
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

// The model binding editor: label, "parameter.path" line, choose and clear buttons.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwmodelchoosebutton.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/casciistringtokenizer.h"
#include "kov_core/std/casciistringtokenizercontext.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqveconnectortreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwicons.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr const char* cModelChooseSource =
    "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/"
    "cqpwmodelchoosebutton";

/// The rich-text tool tip: the help text, then the allowed node types as a list.
QString bindingToolTip(const kmva::cDVIAbstractProperty& property) {
    QString tip = QStringLiteral("<b>") + cQPWStackedItem::trProperty(property.help().c_str()) +
                  QStringLiteral("</b><br>") +
                  cQPWStackedItem::trProperty(
                      QT_TR_NOOP("You may specify a model path for it.<br>The following models "
                                 "are allowed:")) +
                  QStringLiteral("<ul>");
    kstd::cAsciiStringTokenizerContext separators;
    separators.addSeparator(" ");
    separators.addSeparator(",");
    kstd::cAsciiStringTokenizer tokens(property.allowedTypes());
    tokens.setContext(separators);
    kstd::cAsciiString type;
    unsigned int id = 0;
    while (tokens.getNextToken(type, id))
        tip += QStringLiteral("<li><b>") + qstr(type) + QStringLiteral("</b></li>");
    return tip + QStringLiteral("</ul>");
}

QPushButton* iconButton(QWidget* page, const QIcon& icon, const char* toolTip) {
    auto* const button = new QPushButton(page);
    button->setFlat(true);
    button->setFixedSize(16, 16);
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    button->setToolTip(QCoreApplication::translate("cQPWModelChooseButton", toolTip));
    return button;
}

} // namespace

cQPWModelChooseButton::cQPWModelChooseButton(cQVEConnectorTreeWidget* table,
                                             kmva::cDVIAbstractProperty* property)
    : cQPWStackedItem(table, *property) {
    const QString tip = bindingToolTip(*property);
    QHBoxLayout& display = addPage();
    mpLabel = new QLabel(display.parentWidget());
    mpLabel->setWordWrap(false);
    mpLabel->setToolTip(tip);
    display.addWidget(mpLabel);
    QHBoxLayout& edit = addPage();
    mpEdit = new QLineEdit(edit.parentWidget());
    mpEdit->setToolTip(tip);
    mpChooseButton =
        iconButton(edit.parentWidget(), kqpwicons::chooseIcon(), QT_TR_NOOP("Select model from list..."));
    mpClearButton = iconButton(edit.parentWidget(), kqpwicons::unbindIcon(), QT_TR_NOOP("Clear Model!"));
    edit.addWidget(mpEdit);
    edit.addWidget(mpChooseButton);
    edit.addWidget(mpClearButton);
    connect(mpEdit, &QLineEdit::returnPressed, this, &cQPWModelChooseButton::uiApplyLocation);
    connect(mpChooseButton, &QPushButton::clicked, this, &cQPWModelChooseButton::uiChooseLocation);
    connect(mpClearButton, &QPushButton::clicked, this, &cQPWModelChooseButton::uiClearLocation);
    (void)sltUpdateInfo();
}

cQPWModelChooseButton::~cQPWModelChooseButton() = default;

piVoid cQPWModelChooseButton::sltUpdateInfo() {
    const cKQ4SignalBlocker quiet(*mpEdit);
    const QString text = qstr(property().binding().toString());
    mpLabel->setForegroundRole(QPalette::Shadow);
    mpEdit->setText(text);
    // No binding reads "unset" in the language of the moment.
    mpLabel->setText(property().binding() ? text : trProperty(QT_TR_NOOP("unset")));
    return {};
}

void cQPWModelChooseButton::mousePressEvent(QMouseEvent* event) {
    try {
        if (closeOthersAndOpen(1)) {
            mpEdit->setFocus(Qt::OtherFocusReason);
            if (mpEdit->text() == QLatin1String("unset")) {
                const cKQ4SignalBlocker quiet(*mpEdit);
                mpEdit->clear();
            }
            return;
        }
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWModelChooseButton::mousePressEvent");
        return;
    }
    QWidget::mousePressEvent(event);
}

void cQPWModelChooseButton::uiChooseLocation() {
    try {
        kpi::system().debugOut.debugMessage(cModelChooseSource, __LINE__)
            << "cQPWModelChooseButton::uiClicked()\n"
            << kpi::cAbstractOut::clearDebugMessage();
        table().sigAssignNode(property().name());
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWModelChooseButton::uiChooseLocation");
    }
}

void cQPWModelChooseButton::uiClearLocation() {
    try {
        const cKQ4SignalBlocker quiet(*mpEdit);
        apply(kmva::cDMDataModelDescriptor());
        closeEditorLater(cCloseWorkName);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWModelChooseButton::uiClearLocation");
    }
}

void cQPWModelChooseButton::uiApplyLocation() {
    try {
        const kstd::cAsciiString text = qstr(mpEdit->text()).ascii('?');
        kstd::cAsciiString parameter;
        kstd::cAsciiString path;
        if (!text.empty() && text != "unset") {
            try {
                kmva::cDVAbstractDataViewMgr::splitPath(text, parameter, path);
            } catch (...) {
                // Any failure of the split is a syntax error of the user's text.
                warn(QT_TR_NOOP("Syntax error in path!"));
                (void)sltUpdateInfo();
                return;
            }
            if (parameter.empty()) {
                parameter = "$(modelPath)";
            } else if (path.empty()) {
                warn(QT_TR_NOOP("Empty sub-path given!"));
                (void)sltUpdateInfo();
                return;
            }
        }
        apply(kmva::cDMDataModelDescriptor(parameter, path));
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWModelChooseButton::uiApplyLocation");
    }
}

void cQPWModelChooseButton::apply(const kmva::cDMDataModelDescriptor& binding) {
    property().setBinding(binding);
    notifyPropertyChanged();
    (void)sltUpdateInfo();
}

void cQPWModelChooseButton::warn(const char* text) {
    const QString message =
        QCoreApplication::translate("cQPWModelChooseButton", text) + QStringLiteral("\n") +
        QCoreApplication::translate("cQPWModelChooseButton", "Use the \"parameter.path\" syntax!");
    QMessageBox::warning(this,
                         QCoreApplication::translate("cQPWModelChooseButton", "Form designer"),
                         message, QMessageBox::Discard, QMessageBox::NoButton);
}

// The view location dialog: shows and checks a "parameter.path" location.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmvviewlocationdialog.h"

#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>

namespace {

/// Raises a counter while it lives.
class cGuardScope {
public:
    explicit cGuardScope(int& counter) : mCounter(counter) { ++mCounter; }
    cGuardScope(const cGuardScope&) = delete;
    cGuardScope& operator=(const cGuardScope&) = delete;
    ~cGuardScope() { --mCounter; }

private:
    int& mCounter;
};

} // namespace

cQMVViewLocationDialog::cQMVViewLocationDialog(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                                               kmva::cDVDataViewArgList& args)
    : QWidget(parent), mMgr(mgr), mArgs(args) {
    sigChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mUi.setupUi(*this);
    connect(mUi.mpBtSet, &QToolButton::clicked, this,
            &cQMVViewLocationDialog::uiApplyCustomSettings);
    connect(mUi.mpTxtModelParameterAndElement, &QLineEdit::returnPressed, this,
            &cQMVViewLocationDialog::uiApplyCustomSettings);
}

cQMVViewLocationDialog::~cQMVViewLocationDialog() = default;

piVoid cQMVViewLocationDialog::sltSetLocation(const kstd::cAsciiString& key,
                                              const kstd::cAsciiString& parameter,
                                              const kstd::cAsciiString& element) {
    const kmva::cDMDataModelDescriptor desc(parameter, element);
    mKey = key;
    mLocation = desc;
    if (mUpdateGuard == 0) {
        sigLocationChanged(mKey, desc);
        sigChanged();
    }
    if (parameter.empty() && element.empty()) {
        mUi.mpTxtModelParameterAndElement->clear();
    } else {
        kstd::cAsciiString text(parameter);
        text += ".";
        text += element;
        mUi.mpTxtModelParameterAndElement->setText(qstr(text));
    }
    return {};
}

void cQMVViewLocationDialog::setLocation(const kstd::cAsciiString& key,
                                         const kmva::cDMDataModelDescriptor& desc) {
    const cGuardScope quiet(mUpdateGuard);
    sltSetLocation(key, desc.parameterName(), desc.elementName());
}

void cQMVViewLocationDialog::uiApplyCustomSettings() {
    try {
        const kstd::cAsciiString text = qstr(mUi.mpTxtModelParameterAndElement->text()).ascii('?');
        kstd::cAsciiString parameter;
        kstd::cAsciiString path;
        if (!text.empty()) {
            try {
                // A bare name is a path without its parameter.
                if (text.contains("."))
                    mMgr.splitPath(text, parameter, path);
                else
                    path = text;
            } catch (...) {
                warn(QT_TR_NOOP("Syntax error in path!"));
                return;
            }
            if (parameter.empty()) {
                warn(QT_TR_NOOP("Empty parameter given!"));
                return;
            }
            if (path.empty()) {
                warn(QT_TR_NOOP("Empty path given!"));
                return;
            }
        }
        sigLocationChanged(mKey, kmva::cDMDataModelDescriptor(parameter, path));
        sigChanged();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQMVViewLocationDialog::uiApplyCustomSettings");
    }
}

void cQMVViewLocationDialog::warn(const char* text) {
    const QString message =
        QCoreApplication::translate("cQMVViewLocationDialog", text) + QStringLiteral("\n") +
        QCoreApplication::translate("cQMVViewLocationDialog", "Use the \"parameter.path\" syntax!");
    QMessageBox::warning(this,
                         QCoreApplication::translate("cQMVViewLocationDialog", "Form designer"),
                         message, QMessageBox::Discard, QMessageBox::NoButton);
}

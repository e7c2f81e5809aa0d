// The controls of the form parameter dialog.
#include "kovqt4components/src/q4kmvdialogeditor/qkmvdialogparameterdlg/uidialogprmdlgsetup.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

template <class T> T* named(T* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

} // namespace

void uiDialogPrmDlgSetup::setupUi(QWidget& dialog) {
    if (dialog.objectName().isEmpty())
        dialog.setObjectName(QStringLiteral("uiDialogPrmDlgSetup"));
    dialog.resize(424, 164);
    vboxLayout = named(new QVBoxLayout(&dialog), "vboxLayout");
    vboxLayout->setContentsMargins(0, 0, 0, 0);

    mpLstParamters = named(new QTreeWidget(&dialog), "mpLstParamters");
    mpLstParamters->setColumnCount(2);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setVerticalStretch(10);
    mpLstParamters->setSizePolicy(policy);
    mpLstParamters->setMinimumSize(0, 100);
    mpLstParamters->setStatusTip(QString());
    vboxLayout->addWidget(mpLstParamters);

    hboxLayout = named(new QHBoxLayout(), "hboxLayout");
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    label = named(new QLabel(&dialog), "label");
    hboxLayout->addWidget(label);
    mpTxtParameter = named(new QLineEdit(&dialog), "mpTxtParameter");
    label->setBuddy(mpTxtParameter);
    hboxLayout->addWidget(mpTxtParameter);
    mpBtNew = named(new QPushButton(&dialog), "mpBtNew");
    hboxLayout->addWidget(mpBtNew);
    mpBtRemove = named(new QPushButton(&dialog), "mpBtRemove");
    hboxLayout->addWidget(mpBtRemove);
    mpBtAssign = named(new QPushButton(&dialog), "mpBtAssign");
    hboxLayout->addWidget(mpBtAssign);
    vboxLayout->addLayout(hboxLayout);
    retranslateUi(dialog);
}

void uiDialogPrmDlgSetup::retranslateUi(QWidget& dialog) {
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("uiDialogPrmDlgSetup", text);
    };
    dialog.setWindowTitle(tr("Location"));
    mpLstParamters->setHeaderLabels({tr("Parameter"), tr("Value (Preview)")});
    label->setText(tr("&Parameter:"));
    mpBtNew->setText(tr("Ne&w"));
    mpBtRemove->setText(tr("&Remove"));
    mpBtAssign->setText(tr("&Assign..."));
    mpBtAssign->setToolTip(tr("tpPreviewOnly"));
}

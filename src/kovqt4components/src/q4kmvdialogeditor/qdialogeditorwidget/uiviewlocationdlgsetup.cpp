// The controls of the view location dialog.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/uiviewlocationdlgsetup.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

void uiViewLocationDlgSetup::setupUi(QWidget& dialog) {
    if (dialog.objectName().isEmpty())
        dialog.setObjectName(QStringLiteral("uiViewLocationDlgSetup"));
    dialog.resize(288, 43);
    dialog.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hboxLayout = new QHBoxLayout(&dialog);
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout1 = new QHBoxLayout();
    hboxLayout1->setObjectName(QStringLiteral("hboxLayout1"));
    label_5 = new QLabel(&dialog);
    label_5->setObjectName(QStringLiteral("label_5"));
    hboxLayout1->addWidget(label_5);
    mpTxtModelParameterAndElement = new QLineEdit(&dialog);
    mpTxtModelParameterAndElement->setObjectName(QStringLiteral("mpTxtModelParameterAndElement"));
    hboxLayout1->addWidget(mpTxtModelParameterAndElement);
    label_5->setBuddy(mpTxtModelParameterAndElement);
    mpBtSet = new QToolButton(&dialog);
    mpBtSet->setObjectName(QStringLiteral("mpBtSet"));
    hboxLayout1->addWidget(mpBtSet);
    hboxLayout->addLayout(hboxLayout1);
    retranslateUi(dialog);
}

void uiViewLocationDlgSetup::retranslateUi(QWidget& dialog) {
    dialog.setWindowTitle(QCoreApplication::translate("uiViewLocationDlgSetup", "Location"));
    label_5->setText(QCoreApplication::translate("uiViewLocationDlgSetup", "Prm.E&lement:"));
    mpBtSet->setText(QCoreApplication::translate("uiViewLocationDlgSetup", "..."));
}

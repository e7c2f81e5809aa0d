// The controls of the layout-parameter dialog.
#include "kovqt4components/src/q4kmvdialogeditor/qkmvdialogparameterdlg/uilayoutparamdlgsetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

namespace {

template <class T> T* layoutDlgNamed(T* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

} // namespace

void uiLayoutParamDlgSetup::setupUi(QWidget& dialog) {
    if (dialog.objectName().isEmpty())
        dialog.setObjectName(QStringLiteral("uiLayoutParamDlgSetup"));
    dialog.resize(354, 182);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    dialog.setSizePolicy(policy);
    vboxLayout = layoutDlgNamed(new QVBoxLayout(&dialog), "vboxLayout");

    mpGrpLayout = layoutDlgNamed(new QGroupBox(&dialog), "mpGrpLayout");
    vboxLayout1 = layoutDlgNamed(new QVBoxLayout(mpGrpLayout), "vboxLayout1");
    gridLayout = layoutDlgNamed(new QGridLayout(), "gridLayout");
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setVerticalSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    mpLblHoriz = layoutDlgNamed(new QLabel(mpGrpLayout), "mpLblHoriz");
    gridLayout->addWidget(mpLblHoriz, 0, 0);
    mpCbLayout = layoutDlgNamed(new QComboBox(mpGrpLayout), "mpCbLayout");
    for (int i = 0; i < 5; ++i)
        mpCbLayout->addItem(QString());
    gridLayout->addWidget(mpCbLayout, 0, 1);
    mpLblHoriz->setBuddy(mpCbLayout);
    mpCbSetMinimum = layoutDlgNamed(new QCheckBox(mpGrpLayout), "mpCbSetMinimum");
    gridLayout->addWidget(mpCbSetMinimum, 1, 0);
    mpSbMinimum = layoutDlgNamed(new QSpinBox(mpGrpLayout), "mpSbMinimum");
    gridLayout->addWidget(mpSbMinimum, 1, 1);
    mpCbSetMaximum = layoutDlgNamed(new QCheckBox(mpGrpLayout), "mpCbSetMaximum");
    gridLayout->addWidget(mpCbSetMaximum, 2, 0);
    mpSbMaximum = layoutDlgNamed(new QSpinBox(mpGrpLayout), "mpSbMaximum");
    gridLayout->addWidget(mpSbMaximum, 2, 1);
    label = layoutDlgNamed(new QLabel(mpGrpLayout), "label");
    gridLayout->addWidget(label, 3, 0);
    mpSbMultiply = layoutDlgNamed(new QSpinBox(mpGrpLayout), "mpSbMultiply");
    gridLayout->addWidget(mpSbMultiply, 3, 1);
    label->setBuddy(mpSbMultiply);
    vboxLayout1->addLayout(gridLayout);
    vboxLayout->addWidget(mpGrpLayout);
    vboxLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

    hboxLayout = layoutDlgNamed(new QHBoxLayout(), "hboxLayout");
    hboxLayout->addItem(new QSpacerItem(81, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    mpBtCancel = layoutDlgNamed(new QPushButton(&dialog), "mpBtCancel");
    hboxLayout->addWidget(mpBtCancel);
    mpBtOk = layoutDlgNamed(new QPushButton(&dialog), "mpBtOk");
    mpBtOk->setDefault(true);
    hboxLayout->addWidget(mpBtOk);
    vboxLayout->addLayout(hboxLayout);
    retranslateUi(dialog);
}

void uiLayoutParamDlgSetup::retranslateUi(QWidget& dialog) {
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("uiLayoutParamDlgSetup", text);
    };
    dialog.setWindowTitle(tr("Location"));
    mpGrpLayout->setTitle(tr("Layout"));
    mpLblHoriz->setText(tr("&Horizontal:"));
    static constexpr const char* cModes[] = {QT_TR_NOOP("Default"), QT_TR_NOOP("Minimum"),
                                             QT_TR_NOOP("Minimum Expanding"),
                                             QT_TR_NOOP("Preferred"), QT_TR_NOOP("Fixed")};
    for (int i = 0; i < 5; ++i)
        mpCbLayout->setItemText(i, tr(cModes[i]));
    mpCbSetMinimum->setText(tr("Set M&inimum"));
    mpCbSetMaximum->setText(tr("Set M&aximum"));
    label->setText(tr("M&ultiply:"));
    mpBtCancel->setText(tr("&Cancel"));
    mpBtOk->setText(tr("&Ok"));
}

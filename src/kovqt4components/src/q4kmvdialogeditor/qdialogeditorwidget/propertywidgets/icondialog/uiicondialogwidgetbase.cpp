// The controls of the icon dialog.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/icondialog/uiicondialogwidgetbase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

template <class T> T* iconDlgNamed(T* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

/// A vertical box of margin 0 and spacing 6.
QVBoxLayout* iconDlgColumn(const char* name) {
    auto* const box = iconDlgNamed(new QVBoxLayout(), name);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(6);
    return box;
}

} // namespace

void uiIconDialogWidgetBase::setupUi(QWidget& dialog) {
    if (dialog.objectName().isEmpty())
        dialog.setObjectName(QStringLiteral("uiIconDialogWidgetBase"));
    dialog.resize(378, 358);
    gridLayout = iconDlgNamed(new QGridLayout(&dialog), "gridLayout");
    gridLayout->setContentsMargins(9, 9, 9, 9);
    gridLayout->setSpacing(6);

    vboxLayout1 = iconDlgColumn("vboxLayout1");
    label_5 = iconDlgNamed(new QLabel(&dialog), "label_5");
    vboxLayout1->addWidget(label_5);
    label_6 = iconDlgNamed(new QLabel(&dialog), "label_6");
    vboxLayout1->addWidget(label_6);
    gridLayout->addLayout(vboxLayout1, 0, 0);

    vboxLayout = iconDlgColumn("vboxLayout");
    QSizePolicy choicePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    choicePolicy.setHorizontalStretch(1);
    mpCbCategory = iconDlgNamed(new QComboBox(&dialog), "mpCbCategory");
    mpCbCategory->setSizePolicy(choicePolicy);
    vboxLayout->addWidget(mpCbCategory);
    mpCbSize = iconDlgNamed(new QComboBox(&dialog), "mpCbSize");
    mpCbSize->setSizePolicy(choicePolicy);
    vboxLayout->addWidget(mpCbSize);
    label_5->setBuddy(mpCbCategory);
    label_6->setBuddy(mpCbSize);
    gridLayout->addLayout(vboxLayout, 0, 1);

    mpPreviewTree = iconDlgNamed(new QTreeWidget(&dialog), "mpPreviewTree");
    mpPreviewTree->setColumnCount(3);
    mpPreviewTree->setIconSize(QSize(64, 64));
    QSizePolicy treePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    treePolicy.setHorizontalStretch(2);
    mpPreviewTree->setSizePolicy(treePolicy);
    gridLayout->addWidget(mpPreviewTree, 1, 0, 1, 2);

    vboxLayout2 = iconDlgColumn("vboxLayout2");
    mpBtOk = iconDlgNamed(new QPushButton(&dialog), "mpBtOk");
    mpBtOk->setAutoDefault(false);
    vboxLayout2->addWidget(mpBtOk);
    mpBtCancel = iconDlgNamed(new QPushButton(&dialog), "mpBtCancel");
    mpBtCancel->setAutoDefault(false);
    vboxLayout2->addWidget(mpBtCancel);
    mpBtCustom = iconDlgNamed(new QPushButton(&dialog), "mpBtCustom");
    vboxLayout2->addWidget(mpBtCustom);
    mpBtAddTo = iconDlgNamed(new QPushButton(&dialog), "mpBtAddTo");
    vboxLayout2->addWidget(mpBtAddTo);
    vboxLayout2->addItem(new QSpacerItem(106, 61, QSizePolicy::Minimum, QSizePolicy::Expanding));
    gridLayout->addLayout(vboxLayout2, 1, 2);

    hboxLayout = iconDlgNamed(new QHBoxLayout(), "hboxLayout");
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    hboxLayout->setSpacing(6);
    label_4 = iconDlgNamed(new QLabel(&dialog), "label_4");
    hboxLayout->addWidget(label_4);
    mpTxtSearch = iconDlgNamed(new QLineEdit(&dialog), "mpTxtSearch");
    hboxLayout->addWidget(mpTxtSearch);
    label_4->setBuddy(mpTxtSearch);
    gridLayout->addLayout(hboxLayout, 2, 0, 1, 2);
    mpBtSearch = iconDlgNamed(new QPushButton(&dialog), "mpBtSearch");
    mpBtSearch->setDefault(true);
    gridLayout->addWidget(mpBtSearch, 2, 2);

    mpProgress = iconDlgNamed(new QProgressBar(&dialog), "mpProgress");
    mpProgress->setOrientation(Qt::Horizontal);
    mpProgress->setTextVisible(false);
    mpProgress->setMaximumHeight(8);
    mpProgress->setValue(24);
    gridLayout->addWidget(mpProgress, 3, 0, 1, 3);
    retranslateUi(dialog);
}

void uiIconDialogWidgetBase::retranslateUi(QWidget& dialog) {
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("uiIconDialogWidgetBase", text);
    };
    dialog.setWindowTitle(tr("Choose an icon..."));
    label_5->setText(tr("Ca&tegory:"));
    label_6->setText(tr("Si&ze:"));
    mpPreviewTree->setHeaderLabels({tr("Icon"), tr("Name"), tr("Size")});
    mpBtOk->setText(tr("&Ok"));
    mpBtCancel->setText(tr("&Cancel"));
    mpBtCustom->setText(tr("C&ustom..."));
    mpBtAddTo->setText(tr("&Add to..."));
    label_4->setText(tr("&Search:"));
    mpBtSearch->setText(tr("..."));
}

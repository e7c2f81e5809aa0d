// The controls of the form information page.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/uidialogformdlgsetup.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

template <class T> T* named(T* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

/// A box layout with the given spacing and the same margin on every side.
template <class T> T* box(T* layout, const char* name, int spacing, int margin) {
    layout->setSpacing(spacing);
    layout->setContentsMargins(margin, margin, margin, margin);
    return named(layout, name);
}

} // namespace

void uiDialogFormDlgSetup::setupUi(QWidget& page) {
    if (page.objectName().isEmpty())
        page.setObjectName(QStringLiteral("uiDialogFormDlgSetup"));
    page.resize(558, 173);
    gridLayout = box(new QGridLayout(&page), "gridLayout", 6, 9);

    groupBox_2 = named(new QGroupBox(&page), "groupBox_2");
    gridLayout2 = box(new QGridLayout(groupBox_2), "gridLayout2", 1, 3);
    vboxLayout = box(new QVBoxLayout(), "vboxLayout", 1, 0);
    label_5 = named(new QLabel(groupBox_2), "label_5");
    label = named(new QLabel(groupBox_2), "label");
    label_2 = named(new QLabel(groupBox_2), "label_2");
    label_3 = named(new QLabel(groupBox_2), "label_3");
    label_4 = named(new QLabel(groupBox_2), "label_4");
    for (QLabel* const text : {label_5, label, label_2, label_3, label_4})
        vboxLayout->addWidget(text);
    gridLayout2->addLayout(vboxLayout, 0, 0);

    vboxLayout1 = box(new QVBoxLayout(), "vboxLayout1", 1, 0);
    mpTxtType = named(new QLineEdit(groupBox_2), "mpTxtType");
    mpTxtType->setReadOnly(true);
    mpTxtName = named(new QLineEdit(groupBox_2), "mpTxtName");
    mpTxtAutor = named(new QLineEdit(groupBox_2), "mpTxtAutor");
    mpTxtVersion = named(new QLineEdit(groupBox_2), "mpTxtVersion");
    mpTxtVersion->setEnabled(false);
    mpTxtVersion->setReadOnly(true);
    mpTxtLastEdited = named(new QLineEdit(groupBox_2), "mpTxtLastEdited");
    mpTxtLastEdited->setEnabled(false);
    mpTxtLastEdited->setReadOnly(true);
    for (QLineEdit* const field : {mpTxtType, mpTxtName, mpTxtAutor, mpTxtVersion, mpTxtLastEdited})
        vboxLayout1->addWidget(field);
    label_5->setBuddy(mpTxtType);
    label->setBuddy(mpTxtName);
    label_2->setBuddy(mpTxtAutor);
    label_3->setBuddy(mpTxtVersion);
    label_4->setBuddy(mpTxtLastEdited);
    gridLayout2->addLayout(vboxLayout1, 0, 1);

    gridLayout2->addItem(new QSpacerItem(182, 31, QSizePolicy::Minimum, QSizePolicy::Expanding), 1,
                         0, 1, 2);
    hboxLayout = box(new QHBoxLayout(), "hboxLayout", 6, 0);
    hboxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    mpBtVersionMajor = named(new QPushButton(groupBox_2), "mpBtVersionMajor");
    hboxLayout->addWidget(mpBtVersionMajor);
    mpBtVersionMinor = named(new QPushButton(groupBox_2), "mpBtVersionMinor");
    hboxLayout->addWidget(mpBtVersionMinor);
    gridLayout2->addLayout(hboxLayout, 2, 0, 1, 2);
    gridLayout->addWidget(groupBox_2, 0, 0);

    groupBox = named(new QGroupBox(&page), "groupBox");
    gridLayout1 = box(new QGridLayout(groupBox), "gridLayout1", 6, 3);
    mpLstTranslations = named(new QTreeWidget(groupBox), "mpLstTranslations");
    gridLayout1->addWidget(mpLstTranslations, 0, 0, 1, 3);
    gridLayout1->addItem(new QSpacerItem(41, 31, QSizePolicy::Expanding, QSizePolicy::Minimum), 1,
                         0);
    mpBtUpdateTranslationList = named(new QPushButton(groupBox), "mpBtUpdateTranslationList");
    gridLayout1->addWidget(mpBtUpdateTranslationList, 1, 1);
    mpBtCreateTemplate = named(new QPushButton(groupBox), "mpBtCreateTemplate");
    gridLayout1->addWidget(mpBtCreateTemplate, 1, 2);
    gridLayout->addWidget(groupBox, 0, 1);

    retranslateUi(page);
}

void uiDialogFormDlgSetup::retranslateUi(QWidget&) {
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("uiDialogFormDlgSetup", text);
    };
    groupBox_2->setTitle(tr("Information"));
    // The keys leave out those of the designer's menu bar and parameter dock; the palette's
    // keys work only in the layout tree and the preview.
    label_5->setText(tr("&Type:"));
    label->setText(tr("&Name:"));
    label_2->setText(tr("Aut&hor:"));
    label_3->setText(tr("&Version:"));
    label_4->setText(tr("&Last edited:"));
    mpBtVersionMajor->setText(tr("Ma&jor version +1 at next save"));
    mpBtVersionMinor->setText(tr("M&inor version +1 at next save"));
    mpBtVersionMajor->setToolTip(tr("For an improvement: the next save raises the major version "
                                    "by 1"));
    mpBtVersionMinor->setToolTip(tr("For a fix: the next save raises the minor version by 1"));
    groupBox->setTitle(tr("To translate..."));
    mpBtUpdateTranslationList->setText(tr("Up&date"));
    mpBtCreateTemplate->setText(tr("&Create Template"));
}

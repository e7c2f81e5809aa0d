// The pixmap property item: image label, icon dialog button and "Clear pixmap!".
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwpixmapitem.h"

#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwpixmaplabel.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/icondialog/cqicondialog.h"
#include "mva2/kov_mva/view/cdvipixmapproperty.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

cQPWPixmapItem::cQPWPixmapItem(cQVEConnectorTreeWidget* table, kmva::cDVIAbstractProperty* property)
    : cQPWStackedItem(table, *property), mpPixmap(property->isPixmap()) {
    const QString help = helpText();
    QHBoxLayout& display = addPage();
    mpLabel = new cQPWPixmapLabel(display.parentWidget());
    mpLabel->setToolTip(help);
    display.addWidget(mpLabel);
    QHBoxLayout& edit = addPage();
    mpSelect = new QPushButton(QStringLiteral("..."), edit.parentWidget());
    mpSelect->setToolTip(help);
    edit.addWidget(mpSelect);
    mpClear = &addRevertButton(edit);
    mpClear->setToolTip(trProperty(cClearToolTip));
    connect(mpSelect, &QPushButton::clicked, this, &cQPWPixmapItem::uiSelectPixmap);
    connect(mpClear, &QPushButton::clicked, this, &cQPWPixmapItem::uiClearPixmap);
    (void)sltUpdateInfo();
}

cQPWPixmapItem::~cQPWPixmapItem() = default;

piVoid cQPWPixmapItem::sltUpdateInfo() {
    if (mpPixmap == nullptr)
        return {};
    QIcon icon;
    QPixmap pixmap;
    const kmva::cDVIPixmapProperty::tBytes& bytes = mpPixmap->value();
    if (bytes.length() != 0) {
        QImage image;
        if (image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                               static_cast<qsizetype>(bytes.length()))) {
            pixmap = QPixmap::fromImage(image);
            if (!pixmap.isNull())
                icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
        }
    }
    mpLabel->setPixmap(pixmap);
    mpSelect->setIcon(icon);
    return {};
}

void cQPWPixmapItem::uiSelectPixmap() {
    try {
        const kstd::tAutoPtr<cQIconDialog> dialog(
            new cQIconDialog(nullptr, kucs::cString(cIconRoot)));
        if (dialog->exec() != 0) {
            if (mpPixmap != nullptr) {
                const kio::tFileBytes& chosen = dialog->pixmapData();
                *mpPixmap = kmva::cDVIPixmapProperty::tBytes(chosen.data(true), chosen.length());
            }
            notifyPropertyChanged();
            (void)sltUpdateInfo();
        }
        (void)sltCloseEditor();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWPixmapItem::uiSelectPixmap");
    }
}

void cQPWPixmapItem::uiClearPixmap() {
    try {
        if (mpPixmap != nullptr)
            *mpPixmap = kmva::cDVIPixmapProperty::tBytes();
        notifyPropertyChanged();
        (void)sltUpdateInfo();
        closeEditorLater(cCloseWorkName);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQPWPixmapItem::uiClearPixmap");
    }
}

// The pixmap label: storing, scaling and painting its pixmap.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwpixmaplabel.h"

#include <QPainter>

cQPWPixmapLabel::cQPWPixmapLabel(QWidget* parent) : QWidget(parent) {}

cQPWPixmapLabel::~cQPWPixmapLabel() = default;

void cQPWPixmapLabel::setPixmap(const QPixmap& pixmap) {
    if (pixmap.isNull())
        mPixmap = QPixmap();
    else if (width() >= pixmap.width() && height() >= pixmap.height())
        mPixmap = pixmap;
    else
        mPixmap = pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::FastTransformation);
    update();
}

QPoint cQPWPixmapLabel::pixmapOrigin() const {
    return {(width() - mPixmap.width()) / 2, (height() - mPixmap.height()) / 2};
}

QSize cQPWPixmapLabel::sizeHint() const { return mPixmap.size(); }

QSize cQPWPixmapLabel::minimumSizeHint() const { return mPixmap.size(); }

void cQPWPixmapLabel::paintEvent(QPaintEvent*) {
    if (mPixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(pixmapOrigin(), mPixmap);
}

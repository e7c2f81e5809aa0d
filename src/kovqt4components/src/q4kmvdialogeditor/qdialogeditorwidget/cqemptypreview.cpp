// The empty preview page.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqemptypreview.h"

#include <QPainter>

cQEmptyPreview::cQEmptyPreview(QWidget* parent) : QWidget(parent) { setFixedSize(cSize, cSize); }

cQEmptyPreview::~cQEmptyPreview() = default;

void cQEmptyPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QColor(255, 0, 0));
    painter.drawLine(0, 0, width(), height());
    painter.drawLine(width(), 0, 0, height());
}

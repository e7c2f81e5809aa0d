// The splash window: images, bar and texts.
#include "kovqt4components/src/q4splash/cmysplash.h"

#include "kovqt4components/src/q4splash/csplashimages.h"

#include <QPainter>
#include <QPixmap>

namespace kq4splash {

namespace {

QPixmap pngImage(const unsigned char* data, unsigned int size) {
    QPixmap pixmap;
    pixmap.loadFromData(data, size, "PNG");
    return pixmap;
}

} // namespace

// Not visible yet: the base takes its size from the image without repainting.
cMySplash::cMySplash()
    : QSplashScreen(pngImage(cStartPng, cStartPngSize)), mImage(QSplashScreen::pixmap()) {}

void cMySplash::setProgress(int percent, const QString& step, const QString& object,
                            const QString& module) {
    mProgress = percent;
    mStep = step;
    mObject = object;
    mModule = module;
    // QSplashScreen's setPixmap and repaint would also process events, and with them the
    // loader's next step (which may end it) inside the report of this one: the window
    // paints its images itself and repaints as a plain widget.
    if (percent == 100 && !mFinal) {
        mFinal = true;
        mImage = pngImage(cFinalPng, cFinalPngSize);
    }
    QWidget::repaint();
}

void cMySplash::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, mImage);
    painter.fillRect(120, 187, mProgress * 200 / 100, 4, QColor(255, 0, 0));
    painter.setPen(QColor(180, 180, 180));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(119, 186, 201, 5);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(120, 60, mStep);
    painter.drawText(150, 80, mObject);
    painter.setPen(QColor(220, 180, 180));
    painter.drawText(120, 210, mModule);
}

} // namespace kq4splash

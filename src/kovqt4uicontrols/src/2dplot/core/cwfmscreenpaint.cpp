// The plot screen's drawing around the channels: the background (fill, unit arrows, scale
// labels, divisions, origin, measurements, event strip) and the overlay (zoom rectangle,
// cursors and their labels), with the value format and the label elision they use.
// One class with cwfmscreen.cpp: cWFMScreen's members split off from it for size.
#include "kov_core/pi/debugline.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannel.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreen.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreenlayout.h"

#include <QBrush>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using kwfm::cosmeticPen;
using kwfm::pix;

/// A unit text for Qt. Code points that are no Unicode scalar values become the
/// replacement character, so that a bad unit never stops a paint.
QString unitText(const kucs::cString& text) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(text.data(true)),
                             static_cast<qsizetype>(text.length()));
}

/// The width and height of text followed by one blank in metrics.
QRect textBox(const QFontMetrics& metrics, const QString& text) {
    return metrics.boundingRect(text + QLatin1Char(' '));
}

} // namespace

QString cWFMScreen::formatValue(double v, int factor) {
    const char* suffix = " ";
    if (v != 0.0) {
        for (const char* prefix : {"m", "u", "n", "p"}) {
            if (std::fabs(v) < 1.0) {
                suffix = prefix;
                v *= 1000.0;
            }
        }
    }
    QString text;
    text.setNum(factor * v, 'f', 2);
    text += QLatin1String(suffix);
    return text;
}

int cWFMScreen::elideText(const QFontMetrics& metrics, QString& text, int width, bool leading,
                          bool trailing) {
    const QString dots = QStringLiteral("...");
    if (leading)
        text.prepend(dots);
    if (metrics.horizontalAdvance(text) > width || trailing)
        text.append(dots);
    if (metrics.horizontalAdvance(text) > width) {
        // Characters go one by one from just before the trailing dots; with widths that
        // grow with the text, the first that fits is the longest fitting head, which a
        // bisection finds in O(log n) measurements.
        const qsizetype head = leading ? 3 : 0;
        const qsizetype body = text.size() - head - 3;
        const auto candidate = [&](qsizetype keep) { return text.left(head + keep) + dots; };
        if (metrics.horizontalAdvance(candidate(0)) <= width) {
            qsizetype fits = 0;
            qsizetype tooWide = body;
            while (tooWide - fits > 1) {
                const qsizetype mid = fits + (tooWide - fits) / 2;
                if (metrics.horizontalAdvance(candidate(mid)) <= width)
                    fits = mid;
                else
                    tooWide = mid;
            }
            text = candidate(fits);
        } else {
            // Only dots are left; they go from the end.
            text = text.left(head) + dots;
            while (metrics.horizontalAdvance(text) > width) {
                if (text.isEmpty())
                    return 0;
                text.chop(1);
            }
        }
    }
    return width / 2 - metrics.horizontalAdvance(text) / 2;
}

void cWFMScreen::paintBackground(QPainter& painter) {
    paintBackgroundFill(painter);
    paintXAxisUnit(painter, mpCurrentChannel);
    paintYAxisUnit(painter, mpCurrentChannel);
    paintXScale(painter);
    paintYScale(painter);
    if (mScale.viewDivisions())
        paintDivisions(painter);
    if (mScale.viewOrigin())
        paintOrigin(painter);
    for (const cWFMScreenMeasure& measure : mMeasures)
        paintMeasure(painter, measure);
    paintEvents(painter);
}

void cWFMScreen::paintOverlay(QPainter& painter) {
    paintZoomRect(painter);
    for (const cWFMScreenCursor* cursor : mCursors) {
        const bool labelShown = cursor->style().isLabelShown(isSelected(*cursor));
        if (cursor->isVertical()) {
            paintVCursor(painter, *cursor);
            if (labelShown)
                paintVCursorLabel(painter, *cursor);
        } else if (cursor->isHorizontal()) {
            paintHCursor(painter, *cursor);
            if (labelShown)
                paintHCursorLabel(painter, *cursor);
        }
    }
}

void cWFMScreen::paintBackgroundFill(QPainter& painter) {
    painter.fillRect(0, 0, width(), height(),
                     QBrush(mColorScheme.color(isEnabled() ? 0 : 1), Qt::SolidPattern));
}

void cWFMScreen::paintDivisions(QPainter& painter) {
    const cLayout l = layout();
    const std::int64_t nx = mScale.numDivisionsX();
    const std::int64_t ny = mScale.numDivisionsY();
    const QPen outer = cosmeticPen(mColorScheme.color(3));
    const QPen inner = cosmeticPen(mColorScheme.color(2));
    double y = l.top;
    for (std::int64_t i = 0; i <= ny; ++i, y += l.divHeight) {
        painter.setPen(i == 0 || i == ny ? outer : inner);
        painter.drawLine(l.left, pix(y), l.areaRight(), pix(y));
    }
    double x = l.left;
    for (std::int64_t j = 0; j <= nx; ++j, x += l.divWidth) {
        painter.setPen(j == 0 || j == nx ? outer : inner);
        painter.drawLine(pix(x), l.top, pix(x), l.areaBottom());
    }
}

void cWFMScreen::paintOrigin(QPainter& painter) {
    const cLayout l = layout();
    const double yPerDiv = (mScale.yMax() - mScale.yMin()) / l.ny;
    const double xPerDiv = (mScale.xMax() - mScale.xMin()) / l.nx;
    // An empty range has no origin to place.
    if (yPerDiv == 0.0 || xPerDiv == 0.0 || !std::isfinite(yPerDiv) || !std::isfinite(xPerDiv))
        return;
    const int y0 = l.top + pix(l.divHeight * mScale.yMax() / yPerDiv);
    const int x0 = l.areaRight() - pix(l.divWidth * mScale.xMax() / xPerDiv);
    painter.setClipRect(l.left, l.top, l.areaRight() - l.left + 1, l.areaBottom() - l.top + 1);
    // The pen left by the divisions or the y scale.
    painter.drawLine(l.left, y0, l.areaRight(), y0);
    painter.drawLine(x0, l.top, x0, l.areaBottom());
    const QPen outer = cosmeticPen(mColorScheme.color(5));
    const QPen inner = cosmeticPen(mColorScheme.color(4));
    const std::int64_t ticksX = 10 * mScale.numDivisionsX();
    double x = l.left;
    for (std::int64_t i = 0; i <= ticksX; ++i, x += l.divWidth / 10) {
        const int h = i % 5 == 0 ? 6 : 3;
        painter.setPen(i == 0 || i == ticksX ? outer : inner);
        painter.drawLine(pix(x), y0 - h, pix(x), y0 + h);
    }
    const std::int64_t ticksY = 10 * mScale.numDivisionsY();
    double y = l.top;
    for (std::int64_t j = 0; j <= ticksY; ++j, y += l.divHeight / 10) {
        const int h = j % 5 == 0 ? 6 : 3;
        painter.setPen(j == 0 || j == ticksY ? outer : inner);
        painter.drawLine(x0 - h, pix(y), x0 + h, pix(y));
    }
    painter.setClipping(false);
}

void cWFMScreen::paintXAxisUnit(QPainter& painter, cWFMChannel* channel) {
    if (!channel)
        return;
    const cLayout l = layout();
    const int tx = l.areaRight() - 35 - pix(l.divWidth) / 2;
    const int ty = l.height - 17;
    painter.setPen(cosmeticPen(mColorScheme.color(6)));
    painter.drawLine(tx, ty, tx + 35, ty);
    painter.drawLine(tx + 35, ty, tx + 25, ty - 4);
    painter.drawLine(tx + 35, ty, tx + 25, ty + 4);
    const QString text = unitText(channel->displayUnitX());
    const QFont& font = mColorScheme.font(2);
    const QRect box = textBox(QFontMetrics(font), text);
    painter.setFont(font);
    painter.drawText(tx - box.width(), ty + (box.height() + 3) / 4, text);
}

void cWFMScreen::paintYAxisUnit(QPainter& painter, cWFMChannel* channel) {
    if (!channel)
        return;
    const cLayout l = layout();
    const int tx = 12;
    const int ty = l.top + 35 + pix(l.divHeight) / 2;
    painter.setPen(cosmeticPen(mColorScheme.color(7)));
    painter.drawLine(tx, ty, tx, ty - 35);
    painter.drawLine(tx, ty - 35, tx - 4, ty - 25);
    painter.drawLine(tx, ty - 35, tx + 4, ty - 25);
    const QString text = unitText(channel->displayUnitY());
    const QFont& font = mColorScheme.font(2);
    const QRect box = textBox(QFontMetrics(font), text);
    painter.setFont(font);
    // Reads upwards and ends one blank below the arrow's tail.
    painter.rotate(-90.0);
    painter.drawText(-(box.width() + ty), tx + box.height() / 2, text);
    painter.rotate(90.0);
}

void cWFMScreen::paintXScale(QPainter& painter) {
    const cLayout l = layout();
    const QFont& font = mColorScheme.font(0);
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(cosmeticPen(mColorScheme.color(8)));
    const int baseline = l.height - (l.lineHeight + 26);
    const std::int64_t nx = mScale.numDivisionsX();
    const double step = (mScale.xMax() - mScale.xMin()) / l.nx;
    double value = mScale.xMin();
    double column = l.left;
    for (std::int64_t i = 0; i <= nx; ++i, value += step, column += l.divWidth) {
        const QString text = formatValue(value, 1);
        const int half = metrics.horizontalAdvance(text) / 2;
        // The first label starts at the plot area's left edge, the last ends at its right.
        const int offset = i == 0 ? 0 : (i == nx ? 2 * half : half);
        painter.drawText(pix(column) - offset, baseline, text);
    }
}

void cWFMScreen::paintYScale(QPainter& painter) {
    const cLayout l = layout();
    const QFont& font = mColorScheme.font(1);
    painter.setFont(font);
    painter.setPen(cosmeticPen(mColorScheme.color(9)));
    const int a = mHalfAscentY;
    const std::int64_t ny = mScale.numDivisionsY();
    const double step = (mScale.yMax() - mScale.yMin()) / l.ny;
    double value = mScale.yMax();
    double row = l.top;
    for (std::int64_t i = 0; i <= ny; ++i, value -= step, row += l.divHeight) {
        // The first label hangs below the top edge, the last sits on the bottom edge.
        const int offset = i == 0 ? 2 * a : (i == ny ? 0 : a);
        painter.drawText(22, pix(row) + offset, formatValue(value, 1));
    }
}

void cWFMScreen::paintVCursor(QPainter& painter, const cWFMScreenCursor& cursor) {
    const cLayout l = layout();
    const QPen saved = painter.pen();
    const QBrush savedBrush = painter.brush();
    const QPen pen = cosmeticPen(cursor.style().penColor());
    painter.setPen(pen);
    const int x = cursorX(cursor, l);
    if (l.insideColumns(x)) {
        painter.drawLine(x, l.top, x, l.areaBottom());
        if (isSelected(cursor)) {
            painter.setBrush(Qt::NoBrush);
            for (const int row : {l.top, (l.areaBottom() - 4) / 2, l.areaBottom() - 4}) {
                painter.fillRect(x - 2, row, 5, 5, QBrush(mColorScheme.color(0), Qt::SolidPattern));
                painter.drawRect(x - 2, row, 5, 5);
            }
        }
    }
    painter.setBrush(savedBrush);
    painter.setPen(saved);
}

void cWFMScreen::paintHCursor(QPainter& painter, const cWFMScreenCursor& cursor) {
    const cLayout l = layout();
    const QPen saved = painter.pen();
    const QBrush savedBrush = painter.brush();
    painter.setPen(cosmeticPen(cursor.style().penColor()));
    const int y = cursorY(cursor, l);
    if (l.insideRows(y)) {
        painter.drawLine(l.left, y, l.areaRight(), y);
        if (isSelected(cursor)) {
            painter.setBrush(Qt::NoBrush);
            const int middle = l.left + (l.width - l.left - l.right) / 2 - 2;
            for (const int column : {l.left, middle, l.areaRight() - 4}) {
                painter.fillRect(column, y - 2, 5, 5,
                                 QBrush(mColorScheme.color(0), Qt::SolidPattern));
                painter.drawRect(column, y - 2, 5, 5);
            }
        }
    }
    painter.setBrush(savedBrush);
    painter.setPen(saved);
}

void cWFMScreen::paintVCursorLabel(QPainter& painter, const cWFMScreenCursor& cursor) {
    const cLayout l = layout();
    const QPen saved = painter.pen();
    const int x = cursorX(cursor, l);
    if (l.insideColumns(x)) {
        painter.setPen(cosmeticPen(cursor.style().penColor()));
        painter.drawLine(x, l.labelRow, x, l.top);
        const QFont& font = mColorScheme.font(0);
        const QString text = formatValue(cursor.position(), 1);
        painter.setFont(font);
        painter.drawText(x - QFontMetrics(font).horizontalAdvance(text) / 2, l.labelRow - 2, text);
    }
    painter.setPen(saved);
}

void cWFMScreen::paintHCursorLabel(QPainter& painter, const cWFMScreenCursor& cursor) {
    const cLayout l = layout();
    const QPen saved = painter.pen();
    const int y = cursorY(cursor, l);
    if (l.insideRows(y)) {
        painter.setPen(cosmeticPen(cursor.style().penColor()));
        painter.setFont(mColorScheme.font(0));
        painter.drawText(l.width - l.labelColumn, y + l.lineHeight / 2,
                         formatValue(cursor.position(), 1));
    }
    painter.setPen(saved);
}

void cWFMScreen::paintMeasure(QPainter& painter, const cWFMScreenMeasure& measure) {
    const cWFMScreenCursor* const c1 = measure.first;
    const cWFMScreenCursor* const c2 = measure.second;
    if (!c1 || !c2 || c1->isVertical() != c2->isVertical())
        return;
    const cLayout l = layout();
    const int x1 = cursorX(*c1, l);
    const int x2 = cursorX(*c2, l);
    kpi::debugLine("cwfmscreenpaint.cpp", __LINE__, "iMin: ", l.left, " / ",
                   " iMax = ", l.areaRight());
    kpi::debugLine("cwfmscreenpaint.cpp", __LINE__, "X1 = ", x1, " / ", "iX2 = ", x2);
    if (!l.insideColumns(x1) || !l.insideColumns(x2))
        return;
    const int mid = 20 + l.labelRow / 2;
    const int low = std::min(x1, x2);
    const int high = std::max(x1, x2);
    painter.setPen(cosmeticPen(QColor(80, 80, 80)));
    painter.drawLine(low + 2, mid, high - 2, mid);
    painter.drawLine(x1, mid, x1, mid + l.labelRow / 2);
    painter.drawLine(x2, mid, x2, mid + l.labelRow / 2);
    const QFont& font = mColorScheme.font(0);
    const QString text = formatValue(std::fabs(c1->position() - c2->position()), 1);
    const int w = QFontMetrics(font).horizontalAdvance(text);
    int textX = low + (high - low) / 2 - w / 2;
    // Too narrow a gap puts the text left of the left cursor.
    if (high <= textX + w)
        textX = low - (w + 2);
    painter.setPen(cosmeticPen(QColor(180, 80, 80)));
    painter.setFont(font);
    painter.drawText(textX, l.labelRow + l.lineHeight, text);
}

void cWFMScreen::paintEvents(QPainter& painter) {
    const cLayout l = layout();
    const double xMin = mScale.xMin();
    const double xPerDiv = (mScale.xMax() - xMin) / l.nx;
    if (xPerDiv == 0.0)
        return;
    const QFont& font = mColorScheme.font(0);
    const QFontMetrics metrics(font);
    const int y = l.height - 32;
    const int h = l.lineHeight + 2;
    const double left = l.left;
    const double right = l.areaRight();
    const QColor boxColor(0, 0, 80);
    painter.setFont(font);
    for (unsigned int i = 0; i < mEvents.count(); ++i) {
        const cWFMEventChannel::cEvent& event = mEvents.at(i);
        double x1 = left + l.divWidth * (event.start() - xMin) / xPerDiv;
        double x2 = event.isClosed() ? left + l.divWidth * (event.end() - xMin) / xPerDiv : right;
        if (!(x2 >= left && x1 < right))
            continue;
        const bool cutLeft = x1 < left;
        if (cutLeft)
            x1 = left;
        const bool cutRight = x2 > right;
        if (cutRight)
            x2 = right;
        const int ix = pix(x1);
        const int w = pix(x2 - x1);
        if (w < 2)
            continue;
        const QBrush savedBrush = painter.brush();
        painter.setBrush(QBrush(boxColor, Qt::SolidPattern));
        painter.setPen(cosmeticPen(QColor(155, 155, 255)));
        painter.fillRect(ix, y, w, h, painter.brush());
        painter.drawRect(ix, y, w, h);
        // A cut box is open towards the cut.
        painter.setPen(cosmeticPen(boxColor));
        if (cutLeft)
            painter.drawLine(ix, y, ix, y + h);
        if (cutRight)
            painter.drawLine(ix + w, y, ix + w, y + h);
        painter.setPen(cosmeticPen(QColor(255, 255, 255)));
        QString label = qstr(event.label());
        const int offset = elideText(metrics, label, w - 2, cutLeft, cutRight);
        if (!label.isEmpty())
            painter.drawText(ix + offset, y + l.lineHeight, label);
        painter.setBrush(savedBrush);
    }
}

void cWFMScreen::paintZoomRect(QPainter& painter) {
    if (!mZooming)
        return;
    const QPen saved = painter.pen();
    const QBrush savedBrush = painter.brush();
    painter.setBrush(QBrush(QColor(0, 0, 100, 100), Qt::SolidPattern));
    painter.setPen(cosmeticPen(mColorScheme.color(11)));
    // Drawn from the corner with the smaller coordinates: the same pixels as the
    // rectangle from start to end.
    painter.drawRect(std::min(mZoomStart.x(), mZoomEnd.x()), std::min(mZoomStart.y(), mZoomEnd.y()),
                     std::abs(mZoomEnd.x() - mZoomStart.x()),
                     std::abs(mZoomEnd.y() - mZoomStart.y()));
    painter.setBrush(savedBrush);
    painter.setPen(saved);
}

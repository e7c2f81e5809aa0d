// The plot screen: channel, cursor and event bookkeeping, the layout and the mapping between
// pixels and values, the mouse, and the incremental drawing of the channels into the pixmap.
// One class with cwfmscreenpaint.cpp, its drawing around the channels, split off for size.
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreen.h"

#include "kov_core/pi/schedule.h"
#include "kov_core/std/cstdexceptions.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannel.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannelstyle.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreenlayout.h"

#include <QFontMetrics>
#include <QLine>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr const char* cSourcePath = "kovqt4uicontrols/src/2dplot/core/cwfmscreen";

using kwfm::pix;

/// Lines of one channel step, drawn in batches with the painter's pen. Repeats of the line
/// just queued are dropped: with an opaque pen they change no pixel.
class cLineBatch {
public:
    explicit cLineBatch(QPainter& painter) : mPainter(painter) {}
    cLineBatch(const cLineBatch&) = delete;
    cLineBatch& operator=(const cLineBatch&) = delete;
    ~cLineBatch() { flush(); }

    void add(int x1, int y1, int x2, int y2) {
        const QLine line(x1, y1, x2, y2);
        if (mCount > 0 && mLines[mCount - 1] == line)
            return;
        if (mCount == cSize)
            flush();
        mLines[mCount++] = line;
    }
    void flush() {
        if (mCount > 0)
            mPainter.drawLines(mLines, mCount);
        mCount = 0;
    }

private:
    static constexpr int cSize = 512;
    QPainter& mPainter;
    QLine mLines[cSize];
    int mCount = 0;
};

/// Points of one channel step, drawn in batches.
class cPointBatch {
public:
    explicit cPointBatch(QPainter& painter) : mPainter(painter) {}
    cPointBatch(const cPointBatch&) = delete;
    cPointBatch& operator=(const cPointBatch&) = delete;
    ~cPointBatch() { flush(); }

    void add(int x, int y) {
        if (mCount == cSize)
            flush();
        mPoints[mCount++] = QPoint(x, y);
    }
    void flush() {
        if (mCount > 0)
            mPainter.drawPoints(mPoints, mCount);
        mCount = 0;
    }

private:
    static constexpr int cSize = 512;
    QPainter& mPainter;
    QPoint mPoints[cSize];
    int mCount = 0;
};

/// A pixel point of a line trace.
struct cPoint {
    double x;
    double y;
};

} // namespace

cWFMScreen::cWFMScreen(QWidget* parent) : QWidget(parent), mScale(*this) {
    setMouseTracking(true);
    mChannels.setGuardMode(tChannels::DeleteObject);
    mCursors.setGuardMode(tCursors::DeleteObject);
    setMinimumSize(320, 200);
    QObject::connect(&mRedrawTimer, &QTimer::timeout, this, &cWFMScreen::uiSltUpdateChannels);
    const QFontMetrics labels(mColorScheme.font(0));
    mLineHeight = labels.height();
    mLabelColumnWidth = labels.horizontalAdvance(QStringLiteral("WWWWWWWWW"));
    mHalfAscentY = QFontMetrics(mColorScheme.font(1)).ascent() / 2;
    kpi::schedule(mRedrawWork);
}

cWFMScreen::~cWFMScreen() {
    kpi::unschedule(mRedrawWork);
    mRedrawTimer.stop();
    mPendingUpdates.clear();
    mMeasures.clear();
    mpSelectedCursor = nullptr;
    mCursors.clear();
    mpCurrentChannel = nullptr;
    mChannels.clear();
}

cWFMChannel* cWFMScreen::addChannel(kstd::tAutoPtr<cWFMChannel> channel) {
    if (!channel.get())
        kstd::cSTDExceptions::throwAssertionFailed("pNew", cSourcePath, __LINE__);
    cWFMChannel* const added = mChannels.guardedInsert(mChannels.end(), channel);
    if (!mpCurrentChannel)
        mpCurrentChannel = added;
    return added;
}

void cWFMScreen::removeChannel(cWFMChannel* channel) {
    dropPendingUpdates();
    if (mpCurrentChannel == channel)
        mpCurrentChannel = nullptr;
    for (auto it = mChannels.begin(); it != mChannels.end(); ++it) {
        if (*it == channel)
            it.eraseLater();
    }
    mChannels.purge();
    if (!mpCurrentChannel && !mChannels.empty())
        mpCurrentChannel = *mChannels.begin();
}

void cWFMScreen::clearAll() {
    dropPendingUpdates();
    if (mpPixmap)
        mpPixmap->fill(Qt::transparent);
    mpCurrentChannel = nullptr;
    mChannels.clear();
    mEvents.clear();
}

void cWFMScreen::clearEvents() { mEvents.clear(); }

void cWFMScreen::redraw() {
    if (!mpPixmap)
        return;
    mpPixmap->fill(Qt::transparent);
    {
        QPainter painter(mpPixmap.get());
        paintChannels(painter);
    }
    update();
}

void cWFMScreen::updateScales() { mScale.autoScale(); }

void cWFMScreen::scaleChanged(bool scalesToo) {
    if (scalesToo)
        updateScales();
    redraw();
    update();
}

void cWFMScreen::requestRedraw() {
    if (!mRedrawWork.isStarted())
        mRedrawWork.start(0, kpi::cWork::SingleTask);
}

cWFMScreen::cRedrawWork::cRedrawWork(cWFMScreen& screen) : mScreen(screen) {
    setName("Plot redraw");
}

void cWFMScreen::cRedrawWork::action() {
    try {
        mScreen.redraw();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cWFMScreen::cRedrawWork::action");
    }
}

cWFMScreenCursor* cWFMScreen::addCursor(kstd::tAutoPtr<cWFMScreenCursor> cursor) {
    if (!cursor.get())
        kstd::cSTDExceptions::throwAssertionFailed("pNew", cSourcePath, __LINE__);
    mpSelectedCursor = mCursors.guardedInsert(mCursors.end(), cursor);
    return mpSelectedCursor;
}

void cWFMScreen::removeCursor(cWFMScreenCursor* cursor) {
    for (unsigned int i = mMeasures.size(); i-- > 0;) {
        if (mMeasures[i].first == cursor || mMeasures[i].second == cursor)
            mMeasures.remove(i, tMeasures::Notify);
    }
    if (mpSelectedCursor == cursor)
        mpSelectedCursor = nullptr;
    for (auto it = mCursors.begin(); it != mCursors.end(); ++it) {
        if (*it == cursor)
            it.eraseLater();
    }
    mCursors.purge();
}

void cWFMScreen::clearCursors() {
    mMeasures.clear();
    mpSelectedCursor = nullptr;
    mCursors.clear();
}

void cWFMScreen::addMeasure(cWFMScreenCursor* first, cWFMScreenCursor* second) {
    mMeasures.append(cWFMScreenMeasure{first, second});
}

cWFMScreenCursor* cWFMScreen::findCursorAt(int x, int y, int tolerance) const {
    const double xLow = valueAtX(x - tolerance);
    const double xHigh = valueAtX(x + tolerance);
    const double yHigh = valueAtY(y - tolerance);
    const double yLow = valueAtY(y + tolerance);
    for (cWFMScreenCursor* cursor : mCursors) {
        const double position = cursor->position();
        if (cursor->isVertical() ? xLow <= position && position <= xHigh
                                 : cursor->isHorizontal() && yLow <= position && position <= yHigh)
            return cursor;
    }
    return nullptr;
}

int cWFMScreen::labelRowHeight() const {
    bool needed = !mMeasures.empty();
    for (auto it = mCursors.begin(); !needed && it != mCursors.end(); ++it) {
        const cWFMScreenCursor& cursor = **it;
        needed = cursor.isVertical() && cursor.style().isLabelShown(isSelected(cursor));
    }
    return needed ? mLineHeight + 2 : 0;
}

int cWFMScreen::labelColumnWidth() const {
    for (const cWFMScreenCursor* cursor : mCursors) {
        if (cursor->isHorizontal() && cursor->style().isLabelShown(isSelected(*cursor)))
            return mLabelColumnWidth;
    }
    return 0;
}

int cWFMScreen::topMargin() const { return 30 + labelRowHeight(); }

int cWFMScreen::leftMargin() const { return 22 + yScaleWidth(); }

int cWFMScreen::rightMargin() const { return 7 + labelColumnWidth(); }

int cWFMScreen::bottomMargin() const { return 2 * mLineHeight + 31; }

int cWFMScreen::yScaleWidth() const {
    const std::int64_t ny = mScale.numDivisionsY();
    const double step = (mScale.yMax() - mScale.yMin()) / static_cast<double>(ny > 0 ? ny : 1);
    const QFontMetrics metrics(mColorScheme.font(1));
    int widest = 0;
    double value = mScale.yMax();
    for (std::int64_t i = 0; i <= ny; ++i, value -= step)
        widest = std::max(widest, metrics.horizontalAdvance(formatValue(value, 1)));
    return widest;
}

cWFMScreen::cLayout cWFMScreen::layout() const {
    cLayout l;
    l.lineHeight = mLineHeight;
    l.labelRow = labelRowHeight();
    l.labelColumn = labelColumnWidth();
    l.top = 30 + l.labelRow;
    l.left = 22 + yScaleWidth();
    l.right = 7 + l.labelColumn;
    l.bottom = 2 * l.lineHeight + 31;
    l.width = width();
    l.height = height();
    const std::int64_t nx = mScale.numDivisionsX();
    const std::int64_t ny = mScale.numDivisionsY();
    l.nx = static_cast<double>(nx > 0 ? nx : 1);
    l.ny = static_cast<double>(ny > 0 ? ny : 1);
    l.divWidth = static_cast<double>(l.width - l.left - l.right) / l.nx;
    l.divHeight = static_cast<double>(l.height - l.top - l.bottom) / l.ny;
    return l;
}

double cWFMScreen::divisionWidth() const { return layout().divWidth; }

double cWFMScreen::divisionHeight() const { return layout().divHeight; }

double cWFMScreen::valueAtX(int px) const {
    const cLayout l = layout();
    const int w = l.width - l.right - l.left;
    if (w == 0)
        return mScale.xMin();
    return mScale.xMin() + static_cast<double>(px - l.left) * (mScale.xMax() - mScale.xMin()) / w;
}

double cWFMScreen::valueAtY(int py) const {
    const cLayout l = layout();
    const int h = l.height - l.bottom - l.top;
    if (h == 0)
        return mScale.yMin();
    return mScale.yMin() +
           static_cast<double>(l.height - l.bottom - py) * (mScale.yMax() - mScale.yMin()) / h;
}

int cWFMScreen::cursorX(const cWFMScreenCursor& cursor) const { return cursorX(cursor, layout()); }

int cWFMScreen::cursorY(const cWFMScreenCursor& cursor) const { return cursorY(cursor, layout()); }

int cWFMScreen::cursorX(const cWFMScreenCursor& cursor, const cLayout& l) const {
    if (!cursor.isVertical())
        return l.width;
    const double xPerDiv = (mScale.xMax() - mScale.xMin()) / l.nx;
    if (xPerDiv == 0.0)
        return l.width;
    const double px = l.left + l.divWidth * (cursor.position() - mScale.xMin()) / xPerDiv;
    return px >= l.left ? pix(px) : l.width;
}

int cWFMScreen::cursorY(const cWFMScreenCursor& cursor, const cLayout& l) const {
    if (!cursor.isHorizontal())
        return l.width;
    const double yPerDiv = (mScale.yMax() - mScale.yMin()) / l.ny;
    if (yPerDiv == 0.0)
        return l.height;
    const double py =
        l.height - l.bottom - l.divHeight * (cursor.position() - mScale.yMin()) / yPerDiv;
    return py >= l.top ? pix(py) : l.height;
}

void cWFMScreen::dropPendingUpdates() {
    mPendingUpdates.clear();
    mRedrawTimer.stop();
}

void cWFMScreen::uiSltUpdateChannels() {
    try {
        if (!mpPixmap) {
            dropPendingUpdates();
            return;
        }
        {
            QPainter painter(mpPixmap.get());
            for (auto it = mPendingUpdates.begin(); it != mPendingUpdates.end(); ++it) {
                if (paintChannel(painter, *it))
                    it.eraseLater();
            }
        }
        mPendingUpdates.purge();
        update();
        if (mPendingUpdates.empty())
            mRedrawTimer.stop();
    } catch (...) {
        dropPendingUpdates();
        cKQ4ExceptionHandler::handleCurrent("cWFMScreen::uiSltUpdateChannels");
    }
}

void cWFMScreen::mousePressEvent(QMouseEvent* event) {
    if (!event)
        return;
    try {
        const QPoint at = event->position().toPoint();
        switch (event->button()) {
        case Qt::RightButton:
            contextMenuRequested();
            break;
        case Qt::LeftButton:
            leftButtonPressed(at.x(), at.y());
            break;
        case Qt::MiddleButton:
            mPanning = true;
            mPanAnchor = at;
            break;
        default:
            break;
        }
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cWFMScreen::mousePressEvent");
    }
}

void cWFMScreen::mouseReleaseEvent(QMouseEvent* event) {
    if (!event)
        return;
    try {
        if (event->button() == Qt::LeftButton)
            leftButtonReleased();
        else if (event->button() == Qt::MiddleButton)
            mPanning = false;
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cWFMScreen::mouseReleaseEvent");
    }
}

void cWFMScreen::mouseMoveEvent(QMouseEvent* event) {
    if (!event)
        return;
    try {
        const QPoint at = event->position().toPoint();
        if (at.x() < 0 || at.y() < 0)
            return;
        if (mpSelectedCursor && mpSelectedCursor->style().isDragging()) {
            dragSelectedCursor(at.x(), at.y());
            return;
        }
        if (mZooming)
            moveZoomEnd(at.x(), at.y());
        if (mPanning)
            pan(at.x(), at.y());
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cWFMScreen::mouseMoveEvent");
    }
}

void cWFMScreen::wheelEvent(QWheelEvent* event) {
    if (!event)
        return;
    try {
        // With Shift some platforms report the turn in x: the larger component counts.
        const QPoint angle = event->angleDelta();
        const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
        if (delta != 0)
            wheelZoom(delta, event->modifiers());
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cWFMScreen::wheelEvent");
    }
}

void cWFMScreen::paintEvent(QPaintEvent* event) {
    if (!event || !mpPixmap)
        return;
    try {
        QPainter painter(this);
        paintBackground(painter);
        painter.drawPixmap(0, 0, *mpPixmap);
        paintOverlay(painter);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cWFMScreen::paintEvent");
    }
}

void cWFMScreen::resizeEvent(QResizeEvent* event) {
    if (!event)
        return;
    try {
        mpPixmap = std::make_unique<QPixmap>(event->size());
        redraw();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cWFMScreen::resizeEvent");
    }
}

void cWFMScreen::contextMenuRequested() {}

void cWFMScreen::paintChannels(QPainter& painter) {
    dropPendingUpdates();
    for (cWFMChannel* channel : mChannels) {
        cChannelUpdate progress;
        progress.channel = channel;
        if (!paintChannel(painter, progress))
            mPendingUpdates.insert(mPendingUpdates.end(), progress);
    }
    if (!mPendingUpdates.empty())
        mRedrawTimer.start(0);
}

void cWFMScreen::paintAll(QPainter& painter) {
    paintBackground(painter);
    paintChannels(painter);
    paintOverlay(painter);
}

bool cWFMScreen::paintChannel(QPainter& painter, cChannelUpdate& progress) {
    const cWFMChannel* const channel = progress.channel;
    const cWFMChannelStyle* const style = channel ? channel->style() : nullptr;
    if (!style || !style->isVisible())
        return true;
    const cLayout l = layout();
    // No plot area (a widget smaller than its margins) shows nothing.
    if (!(l.divWidth > 0.0) || !(l.divHeight > 0.0))
        return true;
    const double xMin = mScale.xMin();
    const double yMax = mScale.yMax();
    const double xPerDiv = (mScale.xMax() - xMin) / l.nx;
    const double yPerDiv = (yMax - mScale.yMin()) / l.ny;
    if (xPerDiv == 0.0 || yPerDiv == 0.0 || !std::isfinite(xPerDiv) || !std::isfinite(yPerDiv))
        return true;
    const int y0 = l.top + pix(yMax * l.divHeight / yPerDiv);
    const int x0 = l.left;
    painter.setPen(kwfm::cosmeticPen(style->penColor()));
    const int left = l.left;
    const int top = l.top;
    const int right = l.areaRight();
    const int bottom = l.areaBottom();
    const auto inside = [&](int x, int y) {
        return x >= left && x <= right && y >= top && y <= bottom;
    };

    const std::uint32_t count = channel->count();
    if (progress.end == 0) {
        progress.firstPoint = true;
        progress.first = 0;
        progress.end = count;
        // The bisection needs samples sorted by x; others are scanned whole.
        if (channel->isSortedByX()) {
            progress.first = channel->lowerIndex(xMin);
            progress.end = channel->upperIndex(mScale.xMax());
            if (progress.end != 0) {
                if (progress.first > 0)
                    --progress.first;
                if (progress.end < count)
                    ++progress.end;
            } else if (count == 1) {
                // The bracket of a single sample is empty; the point styles still show it.
                progress.end = 1;
            }
        }
        progress.next = progress.first;
    }
    // Samples cleared since the last step leave nothing to read.
    progress.end = std::min(progress.end, count);

    const cWFMChannel::tChannelPair* const samples = channel->samples().data(true);
    const int drawStyle = style->drawStyle();
    cLineBatch lines(painter);
    cPointBatch points(painter);
    // The marker last drawn, so that a run of segments does not repeat it.
    int lastMarkerX = 0;
    int lastMarkerSide = 0;
    const auto marker = [&](int x, int side) {
        if (x == lastMarkerX && side == lastMarkerSide)
            return;
        lastMarkerX = x;
        lastMarkerSide = side;
        paintOutOfRangeMarker(painter, x, side);
    };
    std::uint32_t budget = cSamplesPerStep;
    while (progress.next < progress.end) {
        if (budget == 0) {
            lines.flush();
            points.flush();
            update();
            return false;
        }
        --budget;
        const cWFMChannel::tChannelPair& sample = samples[progress.next];
        ++progress.next;
        const double px = x0 + (sample.x - xMin) * l.divWidth / xPerDiv;
        const double py = y0 - sample.y * l.divHeight / yPerDiv;
        // A sample without a position (NaN, infinite) is passed over.
        if (!std::isfinite(px) || !std::isfinite(py))
            continue;
        switch (drawStyle) {
        case cWFMChannelStyle::Points: {
            const int x = pix(px);
            const int y = pix(py);
            if (inside(x, y))
                points.add(x, y);
            break;
        }
        case cWFMChannelStyle::MarkedPoints: {
            const int x = pix(px);
            const int y = pix(py);
            if (inside(x, y)) {
                const int boxLeft = std::max(x - 2, left);
                const int boxTop = std::max(y - 2, top);
                const int boxRight = std::min(x + 2, right);
                const int boxBottom = std::min(y + 2, bottom);
                painter.setBrush(Qt::NoBrush);
                painter.drawPoint(x, y);
                painter.drawRect(boxLeft, boxTop, boxRight - boxLeft + 1, boxBottom - boxTop + 1);
            }
            break;
        }
        case cWFMChannelStyle::Lines: {
            if (progress.firstPoint) {
                progress.firstPoint = false;
                progress.lastX = px;
                progress.lastY = py;
                break;
            }
            // Samples sharing an x with their predecessor add no segment.
            if (progress.lastX == px)
                break;
            cPoint p0{progress.lastX, progress.lastY};
            cPoint p1{px, py};
            const double m = (p1.y - p0.y) / (p1.x - p0.x);
            const double b = p0.y - m * p0.x;
            if (p1.x < p0.x)
                std::swap(p0, p1);
            int aboveFrom = 0;
            int aboveTo = 0;
            int belowFrom = 0;
            int belowTo = 0;
            if (pix(p0.x) < left)
                p0 = cPoint{static_cast<double>(left), m * left + b};
            if (pix(p0.y) < top) {
                aboveFrom = std::max(pix(p0.x), left);
                if (m != 0.0)
                    p0.x = (top - b) / m;
                p0.y = top;
            }
            if (pix(p0.y) > bottom) {
                belowFrom = pix(p0.x);
                if (m != 0.0)
                    p0.x = (bottom - b) / m;
                p0.y = bottom;
            }
            if (pix(p1.x) > right)
                p1 = cPoint{static_cast<double>(right), m * right + b};
            if (pix(p1.y) < top) {
                if (aboveTo == 0)
                    aboveTo = pix(p1.x);
                if (m != 0.0)
                    p1.x = (top - b) / m;
                p1.y = top;
                if (aboveFrom == 0)
                    aboveFrom = pix(p1.x);
            }
            if (pix(p1.y) > bottom) {
                if (belowTo == 0)
                    belowTo = pix(p1.x);
                if (m != 0.0)
                    p1.x = (bottom - b) / m;
                p1.y = bottom;
                if (belowFrom == 0)
                    belowFrom = pix(p1.x);
            }
            const int x1 = pix(p0.x);
            const int y1 = pix(p0.y);
            const int x2 = pix(p1.x);
            const int y2 = pix(p1.y);
            if (belowFrom != 0 && belowTo == 0)
                belowTo = std::min(x2, x1);
            if (aboveFrom != 0 && aboveTo == 0)
                aboveTo = std::min(x1, x2);
            if (inside(x1, y1) && inside(x2, y2) && (x1 != x2 || y1 != y2))
                lines.add(x1, y1, x2, y2);
            // Markers lie over the plot area's columns; the bound keeps the walk there
            // whatever the values.
            if (belowFrom != belowTo) {
                for (int x = std::max(belowFrom, left - 8), to = std::min(belowTo, right + 1);
                     x < to; x += 8)
                    marker(x, 1);
            }
            if (aboveFrom != aboveTo) {
                for (int x = std::max(aboveFrom, left - 8), to = std::min(aboveTo, right + 1);
                     x < to; x += 8)
                    marker(x, -1);
            }
            progress.lastX = px;
            progress.lastY = py;
            break;
        }
        default:
            break;
        }
    }
    return true;
}

void cWFMScreen::paintOutOfRangeMarker(QPainter& painter, int x, int side) {
    const QPen saved = painter.pen();
    painter.setPen(kwfm::cosmeticPen(mColorScheme.color(10)));
    if (side == -1) {
        const int y = topMargin() - 11;
        for (int r = 0, w = 1; r < 3; ++r, w += 2)
            painter.drawLine(x - w / 2, y + r, x - w / 2 + w, y + r);
    } else if (side == 1) {
        const int y = height() - bottomMargin() + 1;
        for (int r = 0, w = 4; r < 3; ++r, w -= 2)
            painter.drawLine(x - w / 2, y + r, x - w / 2 + w, y + r);
    }
    painter.setPen(saved);
}

void cWFMScreen::leftButtonPressed(int x, int y) {
    if (cWFMScreenCursor* const hit = findCursorAt(x, y, cCursorTolerance)) {
        if (mpSelectedCursor)
            mpSelectedCursor->style().setDragging(false);
        mpSelectedCursor = hit;
        hit->style().setDragging(true);
        redraw();
        return;
    }
    if (mpSelectedCursor) {
        mpSelectedCursor->style().setDragging(false);
        mpSelectedCursor = nullptr;
        redraw();
        return;
    }
    const cLayout l = layout();
    if (l.left < x && x < l.areaRight() && l.top < y && y < l.areaBottom()) {
        mZooming = true;
        mZoomStart = mZoomEnd = QPoint(x, y);
    }
}

void cWFMScreen::leftButtonReleased() {
    if (mpSelectedCursor && mpSelectedCursor->style().isDragging()) {
        mpSelectedCursor->style().setDragging(false);
        update();
    }
    if (!mZooming)
        return;
    mZooming = false;
    if (mZoomStart.x() != mZoomEnd.x() && mZoomStart.y() != mZoomEnd.y()) {
        double x1 = valueAtX(mZoomStart.x());
        double x2 = valueAtX(mZoomEnd.x());
        double y1 = valueAtY(mZoomStart.y());
        double y2 = valueAtY(mZoomEnd.y());
        if (x1 > x2)
            std::swap(x1, x2);
        if (y1 > y2)
            std::swap(y1, y2);
        mScale.setManual(x1, x2, y1, y2);
        redraw();
    }
    // The rectangle goes in any case.
    update();
}

void cWFMScreen::dragSelectedCursor(int x, int y) {
    cWFMScreenCursor& cursor = *mpSelectedCursor;
    if (cursor.isVertical())
        cursor.setPosition(valueAtX(x));
    else if (cursor.isHorizontal())
        cursor.setPosition(valueAtY(y));
    update();
}

void cWFMScreen::moveZoomEnd(int x, int y) {
    const cLayout l = layout();
    if (x <= l.left)
        x = l.left - 1;
    else if (x >= l.areaRight())
        x = l.areaRight() - 1;
    if (y <= l.top)
        y = l.top + 1;
    else if (y >= l.areaBottom())
        y = l.areaBottom() - 1;
    mZoomEnd = QPoint(x, y);
    update();
}

void cWFMScreen::pan(int x, int y) {
    const cLayout l = layout();
    const int w = l.width - l.left - l.right;
    const int h = l.height - l.top - l.bottom;
    if (w == 0 || h == 0)
        return;
    const double xMin = mScale.xMin();
    const double xMax = mScale.xMax();
    const double yMin = mScale.yMin();
    const double yMax = mScale.yMax();
    const double dx = static_cast<double>(x - mPanAnchor.x()) * (xMax - xMin) / w;
    const double dy = static_cast<double>(y - mPanAnchor.y()) * (yMax - yMin) / h;
    mPanAnchor = QPoint(x, y);
    const double newXMin = xMin - dx;
    const double newXMax = xMax - dx;
    const double newYMin = yMin + dy;
    const double newYMax = yMax + dy;
    if (newXMax == newXMin || newYMax == newYMin)
        return;
    mScale.setManual(newXMin, newXMax, newYMin, newYMax);
    redraw();
}

void cWFMScreen::wheelZoom(int delta, Qt::KeyboardModifiers modifiers) {
    const cLayout l = layout();
    const int w = l.width - l.left - l.right;
    const int h = l.height - l.top - l.bottom;
    if (w == 0 || h == 0)
        return;
    // Forward narrows the range by 20 pixels' worth at each end.
    const double step = delta > 0 ? -20.0 : 20.0;
    double xMin = mScale.xMin();
    double xMax = mScale.xMax();
    double yMin = mScale.yMin();
    double yMax = mScale.yMax();
    const double dx = (xMax - xMin) / w * step;
    const double dy = (yMax - yMin) / h * step;
    if (!(modifiers & Qt::ControlModifier)) {
        xMin -= dx;
        xMax += dx;
    }
    if (!(modifiers & Qt::ShiftModifier)) {
        yMin -= dy;
        yMax += dy;
    }
    if (xMax == xMin || yMax == yMin)
        return;
    mScale.setManual(xMin, xMax, yMin, yMax);
    redraw();
}

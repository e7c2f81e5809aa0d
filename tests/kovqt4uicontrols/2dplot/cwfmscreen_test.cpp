// The plot screen offscreen: its picture checked at pixel positions computed from the
// layout (grid, background, traces, markers, events, cursors, measurements, unit arrows),
// the incremental drawing, channel and cursor bookkeeping, and zoom, pan and wheel with the
// mouse.
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/std/cbugexception.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannelstyle.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmeventchannel.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreencursor.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "plottesthelpers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMetaObject>
#include <QResizeEvent>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <string>
#include <vector>

namespace {

using plottest::addChannel;
using plottest::cBlack;
using plottest::columnOf;
using plottest::cRed;
using plottest::cWhite;
using plottest::cYellow;
using plottest::hasColor;
using plottest::picture;
using plottest::rowOf;

const QColor cInnerGrid(80, 80, 80);
const QColor cOuterGrid(150, 150, 150);
const QColor cEventBox(0, 0, 80);
const QColor cEventOutline(155, 155, 255);

int pix(double v) { return static_cast<int>(v); }

/// Records the entry points of the exceptions handed to it while it is installed.
class cRecordingHandler : public cKQ4ExceptionHandler {
public:
    cRecordingHandler() : mpPrevious(install(this)) {}
    cRecordingHandler(const cRecordingHandler&) = delete;
    cRecordingHandler& operator=(const cRecordingHandler&) = delete;
    ~cRecordingHandler() override { install(mpPrevious); }
    void handleException(const char* where) noexcept override { places.emplace_back(where); }

    std::vector<std::string> places;

private:
    cKQ4ExceptionHandler* mpPrevious;
};

/// A shown 640 x 480 screen on the manual range 0 ... 10 both ways (2 divisions each).
class cWFMScreenTest : public testing::Test {
protected:
    void SetUp() override {
        plottest::showAt(screen, 640, 480);
        setRange(0, 10, 0, 10);
    }
    void setRange(double xMin, double xMax, double yMin, double yMax) {
        screen.scale().setManual(xMin, xMax, yMin, yMax);
        screen.redraw();
    }
    int left() const { return screen.leftMargin(); }
    int top() const { return screen.topMargin(); }
    int right() const { return plottest::areaRight(screen); }
    int bottom() const { return plottest::areaBottom(screen); }
    int lineHeight() const { return QFontMetrics(screen.colorScheme().font(0)).height(); }
    cWFMScreenCursor* addCursor(double position, int orientation, const char* name = "c") {
        return screen.addCursor(kstd::tAutoPtr<cWFMScreenCursor>(
            new cWFMScreenCursor(&screen, position, orientation, kstd::cAsciiString(name))));
    }
    /// A left click (press and release) at (x, y).
    void click(int x, int y) {
        QTest::mouseClick(&screen, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }
    /// A left drag from a to b.
    void drag(QPoint a, QPoint b) {
        QTest::mousePress(&screen, Qt::LeftButton, Qt::NoModifier, a);
        QTest::mouseMove(&screen, b);
        QTest::mouseRelease(&screen, Qt::LeftButton, Qt::NoModifier, b);
    }
    void expectRange(double xMin, double xMax, double yMin, double yMax) {
        EXPECT_DOUBLE_EQ(screen.scale().xMin(), xMin);
        EXPECT_DOUBLE_EQ(screen.scale().xMax(), xMax);
        EXPECT_DOUBLE_EQ(screen.scale().yMin(), yMin);
        EXPECT_DOUBLE_EQ(screen.scale().yMax(), yMax);
    }

    plottest::cRecordingScreen screen;
};

TEST_F(cWFMScreenTest, GridIsDarkInsideAndLightAtTheEdges) {
    // Origin off the area, so that only the grid lies on these lines.
    setRange(1, 11, 1, 11);
    const QImage image = picture(screen);
    const int midColumn = left() + pix(screen.divisionWidth());
    const int midRow = top() + pix(screen.divisionHeight());
    EXPECT_TRUE(hasColor(image, left(), top() + 7, cOuterGrid));
    EXPECT_TRUE(hasColor(image, right(), top() + 7, cOuterGrid));
    EXPECT_TRUE(hasColor(image, midColumn, top() + 7, cInnerGrid));
    EXPECT_TRUE(hasColor(image, left() + 7, top(), cOuterGrid));
    EXPECT_TRUE(hasColor(image, left() + 7, bottom(), cOuterGrid));
    EXPECT_TRUE(hasColor(image, left() + 7, midRow, cInnerGrid));
    EXPECT_TRUE(hasColor(image, left() + 7, top() + 7, cBlack));
    EXPECT_TRUE(hasColor(image, 2, 2, cBlack));
}

TEST_F(cWFMScreenTest, DisabledScreenHasAGreyBackgroundAndKeepsTheRest) {
    setRange(1, 11, 1, 11);
    addChannel(screen, {{1, 6}, {11, 6}});
    screen.redraw();
    const QImage enabled = picture(screen);
    screen.setEnabled(false);
    const QImage disabled = picture(screen);
    const QColor grey(100, 100, 100);
    const int traceRow = pix(rowOf(screen, 6));
    struct cPixel {
        int x, y;
        QColor enabled;
    };
    const cPixel pixels[] = {
        {2, 2, cBlack},                  // outside the plot area
        {left() + 7, top() + 7, cBlack}, // inside it
        {left(), top() + 7, cOuterGrid}, // an outer division line
        {left() + pix(screen.divisionWidth()), top() + 7, cInnerGrid},
        {left() + 30, traceRow, cYellow}, // the trace
    };
    for (const cPixel& p : pixels) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_TRUE(hasColor(enabled, p.x, p.y, p.enabled));
        EXPECT_TRUE(hasColor(disabled, p.x, p.y, p.enabled == cBlack ? grey : p.enabled));
    }
}

TEST_F(cWFMScreenTest, OuterOriginTicksMatchTheOuterGridLines) {
    setRange(-10, 10, -10, 10);
    screen.scale().viewDivisionsNode() = false; // the ticks alone
    setRange(-10, 10, -10, 10);
    const QImage image = picture(screen);
    const int y0 = top() + pix(screen.divisionHeight() * 10 / 10);
    // The first tick of the horizontal axis (half length 6) and an inner one.
    EXPECT_TRUE(hasColor(image, left(), y0 - 5, cOuterGrid));
    EXPECT_TRUE(
        hasColor(image, left() + pix(screen.divisionWidth() / 10), y0 - 2, QColor(155, 155, 155)));
}

TEST_F(cWFMScreenTest, NoXDivisionsGiveOneLabelAndOneLine) {
    setRange(10, 20, 0, 10); // the origin's column off the area
    const int baseline = screen.height() - (lineHeight() + 26);
    const auto labelAt = [&](const QImage& image, int x0, int x1) {
        for (int y = baseline - lineHeight(); y <= baseline + 2; ++y)
            for (int x = x0; x <= x1; ++x)
                if (image.pixelColor(x, y).red() > 128)
                    return true;
        return false;
    };
    const QImage two = picture(screen);
    EXPECT_TRUE(labelAt(two, left(), left() + 15));
    EXPECT_TRUE(labelAt(two, right() - 15, right()));
    EXPECT_TRUE(hasColor(two, right(), top() + 7, cOuterGrid));
    screen.scale().numDivisionsXNode() = 0;
    EXPECT_DOUBLE_EQ(screen.divisionWidth(), right() - left());
    const QImage one = picture(screen);
    EXPECT_TRUE(labelAt(one, left(), left() + 15));
    EXPECT_FALSE(labelAt(one, left() + 60, right()));
    EXPECT_TRUE(hasColor(one, left(), top() + 7, cOuterGrid));
    EXPECT_TRUE(hasColor(one, right(), top() + 7, cBlack));
    EXPECT_TRUE(hasColor(one, (left() + right()) / 2, top() + 7, cBlack));
}

TEST_F(cWFMScreenTest, EqualXGivesNoVerticalSegment) {
    addChannel(screen, {{2, 2}, {6, 2}, {6, 8}, {10, 8}});
    screen.redraw();
    const QImage image = picture(screen);
    const int c6 = pix(columnOf(screen, 6));
    EXPECT_FALSE(plottest::anyColor(image, c6 - 1, pix(rowOf(screen, 6)), c6 + 1,
                                    pix(rowOf(screen, 4)), cYellow));
    EXPECT_TRUE(plottest::anyColor(image, pix(columnOf(screen, 4)), pix(rowOf(screen, 2)) - 1,
                                   pix(columnOf(screen, 4)), pix(rowOf(screen, 2)) + 1, cYellow));
    // The trace goes on from the first of the equal samples to the next x.
    const int c8 = pix(columnOf(screen, 8));
    const int r5 = pix(rowOf(screen, 5));
    EXPECT_TRUE(plottest::anyColor(image, c8 - 1, r5 - 1, c8 + 1, r5 + 1, cYellow));
}

TEST_F(cWFMScreenTest, TraceOutsideTheAreaGetsRedTrianglesEveryEightPixels) {
    addChannel(screen, {{2, 30}, {8, 30}}, "above");
    addChannel(screen, {{2, -30}, {8, -30}}, "below");
    screen.redraw();
    const QImage image = picture(screen);
    const int from = pix(columnOf(screen, 2));
    const int to = pix(columnOf(screen, 8));
    ASSERT_GT(to - from, 24);
    for (int x = from; x < to; x += 8) {
        SCOPED_TRACE(x);
        // Pointing up above the area: widths 1, 3, 5 from row top - 11.
        EXPECT_TRUE(hasColor(image, x, top() - 11, cRed));
        EXPECT_TRUE(hasColor(image, x - 2, top() - 9, cRed));
        EXPECT_TRUE(hasColor(image, x + 3, top() - 9, cRed));
        // Pointing down below it: widths 4, 2, 0 from row bottom + 1.
        EXPECT_TRUE(hasColor(image, x - 2, bottom() + 1, cRed));
        EXPECT_TRUE(hasColor(image, x, bottom() + 3, cRed));
        EXPECT_TRUE(hasColor(image, x + 4, top() - 11, cBlack)) << "between two triangles";
    }
    EXPECT_TRUE(hasColor(image, to + 4, top() - 9, cBlack)) << "none past the trace";
    // The segments themselves run along the borders.
    EXPECT_TRUE(hasColor(image, pix(columnOf(screen, 5)), top(), cYellow));
    EXPECT_TRUE(hasColor(image, pix(columnOf(screen, 5)), bottom(), cYellow));
}

TEST_F(cWFMScreenTest, PointStylesDrawEvenASingleSample) {
    // Off the grid lines.
    cWFMChannel* channel = addChannel(screen, {{6.3, 6.7}});
    const int x = pix(columnOf(screen, 6.3));
    const int y = pix(rowOf(screen, 6.7));
    screen.redraw();
    EXPECT_FALSE(plottest::anyColor(picture(screen), x - 3, y - 3, x + 3, y + 3, cYellow))
        << "a line needs two samples";
    channel->style()->setDrawStyle(cWFMChannelStyle::Points);
    screen.redraw();
    QImage image = picture(screen);
    EXPECT_TRUE(hasColor(image, x, y, cYellow));
    EXPECT_TRUE(hasColor(image, x + 1, y, cBlack));
    channel->style()->setDrawStyle(cWFMChannelStyle::MarkedPoints);
    screen.redraw();
    image = picture(screen);
    EXPECT_TRUE(hasColor(image, x, y, cYellow));
    EXPECT_TRUE(hasColor(image, x - 2, y, cYellow)) << "the box around it";
    EXPECT_TRUE(hasColor(image, x + 3, y, cYellow));
    EXPECT_TRUE(hasColor(image, x + 1, y + 1, cBlack));
}

TEST_F(cWFMScreenTest, UnsortedChannelIsDrawnWhole) {
    setRange(4, 7, 0, 10);
    // The bisection over these x would stop after the second sample.
    addChannel(screen, {{0, 8}, {10, 8}, {5, 1}, {6, 5}});
    screen.redraw();
    const QImage image = picture(screen);
    const int x = pix(columnOf(screen, 5.5));
    const int y = pix(rowOf(screen, 3));
    EXPECT_TRUE(plottest::anyColor(image, x - 1, y - 1, x + 1, y + 1, cYellow));
}

TEST_F(cWFMScreenTest, LongChannelTakesThreeStepsAndTheTimerStops) {
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i < 120000; ++i)
        xy.emplace_back(i, std::sin(i / 1000.0));
    addChannel(screen, xy);
    screen.updateScales();
    screen.scale().resetToAutomatic();
    screen.steps.clear();
    screen.redraw();
    EXPECT_EQ(screen.steps, std::vector<bool>{false});
    EXPECT_TRUE(screen.isDrawingPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isDrawingPending(); }, 10000));
    EXPECT_EQ(screen.steps, (std::vector<bool>{false, false, true}));
    // The whole trace is there: its last sample's column is drawn.
    const int x = pix(columnOf(screen, 119998));
    EXPECT_TRUE(plottest::anyColor(picture(screen), x, top(), x, bottom(), cYellow));
}

TEST_F(cWFMScreenTest, InvisibleChannelOrEqualLimitsDrawNothingAndLeaveNothingPending) {
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i < 120000; ++i)
        xy.emplace_back(i * 1e-4, 5);
    cWFMChannel* channel = addChannel(screen, xy);
    channel->style()->setVisible(false);
    screen.steps.clear();
    screen.redraw();
    EXPECT_EQ(screen.steps, std::vector<bool>{true});
    EXPECT_FALSE(screen.isDrawingPending());
    EXPECT_FALSE(plottest::anyColor(picture(screen), left(), top(), right(), bottom(), cYellow));
    channel->style()->setVisible(true);
    screen.steps.clear();
    setRange(5, 5, 0, 10);
    EXPECT_EQ(screen.steps, std::vector<bool>{true});
    EXPECT_FALSE(screen.isDrawingPending());
    setRange(0, 10, 3, 3);
    EXPECT_FALSE(screen.isDrawingPending());
    EXPECT_FALSE(plottest::anyColor(picture(screen), 0, 0, 639, 479, cYellow));
}

TEST(cWFMScreenPixmapTest, NothingIsDrawnBeforeTheFirstResize) {
    plottest::cRecordingScreen screen;
    addChannel(screen, {{0, 0}, {1, 1}});
    screen.updateScales();
    screen.redraw();
    EXPECT_TRUE(screen.steps.empty());
    QResizeEvent resize(QSize(400, 300), QSize());
    QApplication::sendEvent(&screen, &resize);
    EXPECT_EQ(screen.steps, std::vector<bool>{true});
}

TEST_F(cWFMScreenTest, ChannelsAreKeptInOrderWithTheFirstAsCurrent) {
    cWFMChannel* first = addChannel(screen, {{1, 1}, {2, 2}}, "first");
    cWFMChannel* second = addChannel(screen, {{1, 1}, {2, 2}}, "second");
    EXPECT_EQ(screen.currentChannel(), first);
    screen.removeChannel(second);
    EXPECT_EQ(screen.currentChannel(), first);
    second = addChannel(screen, {{1, 1}, {2, 2}}, "second");
    screen.removeChannel(first);
    EXPECT_EQ(screen.currentChannel(), second);
    std::vector<cWFMChannel*> remaining;
    for (cWFMChannel* c : screen.channels())
        remaining.push_back(c);
    EXPECT_EQ(remaining, std::vector<cWFMChannel*>{second});
    EXPECT_THROW(screen.addChannel(kstd::tAutoPtr<cWFMChannel>()), kstd::cBugException);
}

TEST_F(cWFMScreenTest, UnitArrowsFollowTheCurrentChannel) {
    const auto arrowShown = [&] {
        const QImage image = picture(screen);
        const int tx = right() - 35 - pix(screen.divisionWidth()) / 2;
        const bool x = hasColor(image, tx + 10, screen.height() - 17, cWhite);
        const int ty = top() + 35 + pix(screen.divisionHeight()) / 2;
        const bool y = hasColor(image, 12, ty - 10, cWhite);
        EXPECT_EQ(x, y);
        return x && y;
    };
    EXPECT_FALSE(arrowShown());
    cWFMChannel* first = addChannel(screen, {{1, 1}, {2, 2}}, "first");
    cWFMChannel* second = addChannel(screen, {{1, 1}, {2, 2}}, "second");
    first->setUnitX(kucs::cString("s"));
    EXPECT_TRUE(arrowShown());
    screen.removeChannel(first);
    EXPECT_EQ(screen.currentChannel(), second);
    EXPECT_TRUE(arrowShown());
    screen.removeChannel(second);
    EXPECT_EQ(screen.currentChannel(), nullptr);
    EXPECT_FALSE(arrowShown());
}

TEST_F(cWFMScreenTest, ClearAllDropsChannelsEventsAndPendingDrawing) {
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i < 120000; ++i)
        xy.emplace_back(i * 1e-4, 5);
    addChannel(screen, xy);
    screen.eventChannel().addEvent(cWFMEventChannel::cEvent(kstd::cAsciiString("E"), 1, 2));
    screen.redraw();
    ASSERT_TRUE(screen.isDrawingPending());
    screen.clearAll();
    EXPECT_FALSE(screen.isDrawingPending());
    EXPECT_TRUE(screen.channels().empty());
    EXPECT_EQ(screen.currentChannel(), nullptr);
    EXPECT_EQ(screen.eventChannel().count(), 0u);
    EXPECT_FALSE(plottest::anyColor(picture(screen), 0, 0, 639, 479, cYellow));
}

TEST_F(cWFMScreenTest, ClearedSamplesEndAPendingDrawing) {
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i < 120000; ++i)
        xy.emplace_back(i * 1e-4, 5);
    cWFMChannel* channel = addChannel(screen, xy);
    screen.redraw();
    ASSERT_TRUE(screen.isDrawingPending());
    channel->clearSamples(); // the plot models do so without a redraw
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isDrawingPending(); }, 10000));
}

TEST_F(cWFMScreenTest, EventBoxesInTheStrip) {
    setRange(1, 11, 0, 10);
    cWFMEventChannel& events = screen.eventChannel();
    events.addEvent(cWFMEventChannel::cEvent(kstd::cAsciiString(""), 8, 8)); // open
    cWFMEventChannel::cEvent& back =
        events.addEvent(cWFMEventChannel::cEvent(kstd::cAsciiString(""), 5, 5));
    back.setEnd(3); // closed left of its start
    events.addEvent(cWFMEventChannel::cEvent(kstd::cAsciiString(""), -2, 2)); // cut on the left
    const QImage image = picture(screen);
    const int y = screen.height() - 32;
    const int h = lineHeight() + 2;
    // The open event reaches the right edge.
    const double openStart = columnOf(screen, 8);
    const int openLeft = pix(openStart);
    const int openEnd = openLeft + pix(right() - openStart);
    EXPECT_GE(openEnd, right() - 1);
    EXPECT_TRUE(hasColor(image, openLeft, y + h / 2, cEventOutline));
    EXPECT_TRUE(hasColor(image, openLeft + 3, y + h / 2, cEventBox));
    EXPECT_TRUE(hasColor(image, openEnd - 2, y + h / 2, cEventBox));
    EXPECT_TRUE(hasColor(image, openEnd, y + h / 2, cEventOutline));
    // The one closed left of its start has no width.
    const int c5 = pix(columnOf(screen, 5));
    EXPECT_FALSE(plottest::anyColor(image, c5 - 3, y, c5 + 3, y + h, cEventOutline));
    EXPECT_FALSE(plottest::anyColor(image, c5 - 3, y, c5 + 3, y + h, cEventBox));
    // The cut one starts at the left edge, open there.
    EXPECT_TRUE(hasColor(image, left(), y + h / 2, cEventBox));
    EXPECT_TRUE(hasColor(image, left() + 3, y, cEventOutline));
    EXPECT_TRUE(hasColor(image, pix(columnOf(screen, 2)), y + h / 2, cEventOutline));
}

TEST_F(cWFMScreenTest, SelectingTheOnlyVerticalCursorMovesTheTopEdgeDownByL) {
    cWFMScreenCursor* cursor = addCursor(2, cWFMScreenCursor::Vertical);
    const int l = lineHeight() + 2;
    EXPECT_EQ(top(), 30 + l) << "a new cursor is selected";
    click(right() - 20, bottom() - 20);
    EXPECT_EQ(screen.selectedCursor(), nullptr);
    EXPECT_EQ(top(), 30);
    EXPECT_TRUE(
        hasColor(picture(screen), left() + pix(screen.divisionWidth()) + 7, 30, cOuterGrid));
    click(screen.cursorX(*cursor), 100);
    EXPECT_EQ(screen.selectedCursor(), cursor);
    EXPECT_EQ(top(), 30 + l);
    const QImage image = picture(screen);
    const int x = left() + pix(screen.divisionWidth()) + 7;
    EXPECT_TRUE(hasColor(image, x, 30 + l, cOuterGrid));
    EXPECT_TRUE(hasColor(image, x, 30, cBlack));
}

TEST_F(cWFMScreenTest, ClickHitsTheFirstAddedOfTwoNearCursors) {
    cWFMScreenCursor* first = addCursor(5, cWFMScreenCursor::Vertical, "first");
    const double perPixel = 10.0 / (right() - left());
    cWFMScreenCursor* second = addCursor(5 + 4 * perPixel, cWFMScreenCursor::Vertical, "second");
    EXPECT_EQ(screen.selectedCursor(), second);
    const int x = screen.cursorX(*first) + 2;
    EXPECT_EQ(screen.findCursorAt(x, 100, cWFMScreen::cCursorTolerance), first);
    click(x, 100);
    EXPECT_EQ(screen.selectedCursor(), first);
    EXPECT_EQ(screen.findCursorAt(x + 40, 100, cWFMScreen::cCursorTolerance), nullptr);
    cWFMScreenCursor* level = addCursor(5, cWFMScreenCursor::Horizontal, "level");
    const int y = screen.cursorY(*level);
    EXPECT_EQ(screen.findCursorAt(left() + 3, y - 6, cWFMScreen::cCursorTolerance), level);
}

TEST_F(cWFMScreenTest, ClickOnEmptySpaceOnlyDeselectsAndASecondOneZooms) {
    addCursor(2, cWFMScreenCursor::Vertical);
    const QPoint a(left() + 150, top() + 40);
    const QPoint b(left() + 250, top() + 140);
    drag(a, b);
    EXPECT_EQ(screen.selectedCursor(), nullptr);
    expectRange(0, 10, 0, 10);
    const double x1 = screen.valueAtX(a.x());
    const double x2 = screen.valueAtX(b.x());
    const double y1 = screen.valueAtY(b.y());
    const double y2 = screen.valueAtY(a.y());
    drag(a, b);
    expectRange(x1, x2, y1, y2);
}

TEST_F(cWFMScreenTest, ZoomRectangleDraggedPastTheLeftEdgeEndsOnePixelLeftOfIt) {
    const QPoint a(left() + 100, top() + 20);
    QTest::mousePress(&screen, Qt::LeftButton, Qt::NoModifier, a);
    QTest::mouseMove(&screen, QPoint(3, top() + 80));
    const QImage image = picture(screen);
    EXPECT_TRUE(hasColor(image, left() - 1, top() + 50, cWhite)) << "the outline";
    EXPECT_TRUE(hasColor(image, left() - 2, top() + 50, cBlack));
    const double xLow = screen.valueAtX(left() - 1);
    const double xHigh = screen.valueAtX(a.x());
    const double yLow = screen.valueAtY(top() + 80);
    const double yHigh = screen.valueAtY(a.y());
    QTest::mouseRelease(&screen, Qt::LeftButton, Qt::NoModifier, QPoint(3, top() + 80));
    EXPECT_LT(xLow, 0.0) << "slightly below the previous xMin";
    expectRange(xLow, xHigh, yLow, yHigh);
    EXPECT_FALSE(
        plottest::anyColor(picture(screen), left() - 1, top() + 40, left() - 1, top() + 60, cWhite))
        << "the rectangle has gone";
}

TEST_F(cWFMScreenTest, ZoomRectangleWithoutHeightChangesNothing) {
    drag(QPoint(left() + 50, top() + 50), QPoint(left() + 150, top() + 50));
    expectRange(0, 10, 0, 10);
    drag(QPoint(left() - 5, top() + 50), QPoint(left() + 150, top() + 150)); // outside
    expectRange(0, 10, 0, 10);
}

TEST_F(cWFMScreenTest, MiddleButtonPansWithTheMouse) {
    const double w = right() - left();
    const double h = bottom() - top();
    const QPoint start(300, 200);
    QTest::mousePress(&screen, Qt::MiddleButton, Qt::NoModifier, start);
    QTest::mouseMove(&screen, QPoint(330, 180));
    const double dx = 30 * 10.0 / w;
    const double dy = -20 * 10.0 / h;
    expectRange(-dx, 10 - dx, dy, 10 + dy);
    QTest::mouseRelease(&screen, Qt::MiddleButton, Qt::NoModifier, QPoint(330, 180));
    QTest::mouseMove(&screen, QPoint(400, 250));
    expectRange(-dx, 10 - dx, dy, 10 + dy);
}

TEST_F(cWFMScreenTest, WheelZoomsByTwentyPixelsAtEachEnd) {
    const double sx = 10.0 / (right() - left()) * 20;
    const double sy = 10.0 / (bottom() - top()) * 20;
    struct cCase {
        const char* name;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        double dx; // widening of x at each end
        double dy;
    };
    const cCase cases[] = {
        {"forward narrows", {0, 120}, Qt::NoModifier, -sx, -sy},
        {"backward widens", {0, -120}, Qt::NoModifier, sx, sy},
        {"Ctrl zooms y only", {0, 120}, Qt::ControlModifier, 0, -sy},
        {"Shift zooms x only", {0, 120}, Qt::ShiftModifier, -sx, 0},
        {"Shift reported in x", {120, 0}, Qt::ShiftModifier, -sx, 0},
        {"both keep the range", {0, 120}, Qt::ControlModifier | Qt::ShiftModifier, 0, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        setRange(0, 10, 0, 10);
        QWheelEvent wheel(QPointF(300, 200), QPointF(300, 200), QPoint(), c.angle, Qt::NoButton,
                          c.modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&screen, &wheel);
        expectRange(-c.dx, 10 + c.dx, -c.dy, 10 + c.dy);
        EXPECT_TRUE(screen.scale().isManual());
    }
    screen.scale().resetToAutomatic();
    QWheelEvent still(QPointF(300, 200), QPointF(300, 200), QPoint(1, 1), QPoint(0, 0),
                      Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
    QApplication::sendEvent(&screen, &still);
    EXPECT_FALSE(screen.scale().isManual()) << "a turn of no angle zooms nothing";
}

TEST_F(cWFMScreenTest, RightPressRequestsTheContextMenu) {
    QTest::mousePress(&screen, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(screen.contextMenus, 1);
}

TEST_F(cWFMScreenTest, DraggedCursorFollowsTheMouseUntilRelease) {
    cWFMScreenCursor* cursor = addCursor(5, cWFMScreenCursor::Vertical);
    cWFMScreenCursor* level = addCursor(5, cWFMScreenCursor::Horizontal);
    const QPoint on(screen.cursorX(*cursor), 100);
    QTest::mousePress(&screen, Qt::LeftButton, Qt::NoModifier, on);
    EXPECT_EQ(screen.selectedCursor(), cursor);
    EXPECT_TRUE(cursor->style().isDragging());
    QTest::mouseMove(&screen, QPoint(on.x() + 40, 120));
    EXPECT_DOUBLE_EQ(cursor->position(), screen.valueAtX(on.x() + 40));
    QTest::mouseRelease(&screen, Qt::LeftButton, Qt::NoModifier, QPoint(on.x() + 40, 120));
    EXPECT_FALSE(cursor->style().isDragging());
    EXPECT_EQ(screen.selectedCursor(), cursor);
    const double kept = cursor->position();
    QTest::mouseMove(&screen, QPoint(on.x() + 90, 120));
    EXPECT_EQ(cursor->position(), kept);
    EXPECT_EQ(level->position(), 5.0);
}

TEST_F(cWFMScreenTest, NodeErrorsWhileDraggingStayInsideTheEventHandler) {
    cWFMScreenCursor* cursor = addCursor(5, cWFMScreenCursor::Vertical);
    cursor->positionNode().properties().setRange(4, 6);
    const cRecordingHandler handler;
    const QPoint on(screen.cursorX(*cursor), 100);
    QTest::mousePress(&screen, Qt::LeftButton, Qt::NoModifier, on);
    QTest::mouseMove(&screen, QPoint(right() - 5, 100)); // far beyond 6
    EXPECT_EQ(cursor->position(), 5.0);
    EXPECT_EQ(handler.places, std::vector<std::string>{"cWFMScreen::mouseMoveEvent"});
    QTest::mouseRelease(&screen, Qt::LeftButton, Qt::NoModifier, QPoint(right() - 5, 100));
}

TEST(cWFMScreenMetaTest, OneSlotOfItsOwn) {
    const QMetaObject& meta = cWFMScreen::staticMetaObject;
    EXPECT_STREQ(meta.className(), "cWFMScreen");
    EXPECT_EQ(meta.methodCount() - meta.methodOffset(), 1);
    EXPECT_GE(meta.indexOfSlot("uiSltUpdateChannels()"), meta.methodOffset());
}

TEST_F(cWFMScreenTest, CursorPositionIsAModelNode) {
    cWFMScreenCursor* cursor = addCursor(2, cWFMScreenCursor::Vertical);
    kmva::cDMDataModel model(kstd::cAsciiString("c"));
    cursor->bindToModel(model);
    kmva::cAbstractNodeUI* node =
        model.tryFindNode(kstd::cAsciiString("where"), kcs::cComponentAddr(0, 0));
    ASSERT_NE(node, nullptr);
    cWFMScreenCursor::tPositionNode view(*node);
    view = 7.5;
    EXPECT_EQ(cursor->position(), 7.5);
    const QImage image = picture(screen);
    EXPECT_TRUE(hasColor(image, screen.cursorX(*cursor), bottom() - 30, cWhite));
}

TEST_F(cWFMScreenTest, CursorLeftOfTheRangeIsNotDrawnUntilPannedIntoView) {
    cWFMScreenCursor* cursor = addCursor(-1, cWFMScreenCursor::Vertical);
    EXPECT_EQ(screen.cursorX(*cursor), screen.width());
    // No white in the plot area and the label row above it: no cursor, no label.
    EXPECT_FALSE(plottest::anyColor(picture(screen), left() + 1, 0, right(), bottom() - 1, cWhite));
    setRange(-5, 5, 0, 10);
    const int x = screen.cursorX(*cursor);
    ASSERT_GT(x, left());
    const QImage image = picture(screen);
    EXPECT_TRUE(hasColor(image, x, bottom() - 30, cWhite));
    EXPECT_TRUE(plottest::anyColor(image, x - 20, 0, x + 20, top() - 1, cWhite)) << "the label";
}

TEST_F(cWFMScreenTest, MeasurementOfMixedCursorsDrawsNothing) {
    cWFMScreenCursor* v = addCursor(3, cWFMScreenCursor::Vertical);
    cWFMScreenCursor* h = addCursor(5, cWFMScreenCursor::Horizontal);
    screen.addMeasure(v, h);
    EXPECT_EQ(top(), 30 + lineHeight() + 2) << "a measurement takes the label row";
    const QImage image = picture(screen);
    const int band = 20 + lineHeight() + 2;
    EXPECT_FALSE(plottest::anyColor(image, left(), 0, right(), band, cInnerGrid));
    EXPECT_FALSE(plottest::anyReddish(image, 0, 0, screen.width() - 1, band));
}

TEST_F(cWFMScreenTest, MeasurementTextMovesLeftOfTwoCloseCursors) {
    cWFMScreenCursor* a = addCursor(5, cWFMScreenCursor::Vertical, "a");
    const int x1 = screen.cursorX(*a);
    const double perPixel = 10.0 / 2 / screen.divisionWidth();
    cWFMScreenCursor* b = addCursor(5 + (x1 + 10.5 - columnOf(screen, 5)) * perPixel,
                                    cWFMScreenCursor::Vertical, "b");
    ASSERT_EQ(screen.cursorX(*b), x1 + 10);
    screen.addMeasure(a, b);
    const QFontMetrics metrics(screen.colorScheme().font(0));
    const int w = metrics.horizontalAdvance(
        cWFMScreen::formatValue(std::fabs(a->position() - b->position()), 1));
    ASSERT_GT(w, 20);
    const int l = lineHeight() + 2;
    const QImage image = picture(screen);
    const int textTop = l;
    const int textBottom = l + lineHeight();
    EXPECT_TRUE(plottest::anyReddish(image, x1 - w - 2, textTop, x1 - 3, textBottom));
    EXPECT_FALSE(plottest::anyReddish(image, x1 + 1, 0, x1 + 10 + w, textBottom));
    // The bracket between the cursors.
    EXPECT_TRUE(hasColor(image, x1 + 5, 20 + l / 2, cInnerGrid));
}

TEST_F(cWFMScreenTest, RemovingACursorRemovesItsMeasurements) {
    cWFMScreenCursor* a = addCursor(1, cWFMScreenCursor::Vertical, "a");
    cWFMScreenCursor* b = addCursor(2, cWFMScreenCursor::Vertical, "b");
    cWFMScreenCursor* c = addCursor(3, cWFMScreenCursor::Vertical, "c");
    screen.addMeasure(a, b);
    screen.addMeasure(b, c);
    screen.addMeasure(a, c);
    click(screen.cursorX(*b), 100);
    ASSERT_EQ(screen.selectedCursor(), b);
    screen.removeCursor(b);
    ASSERT_EQ(screen.measures().size(), 1u);
    EXPECT_EQ(screen.measures()[0].first, a);
    EXPECT_EQ(screen.measures()[0].second, c);
    EXPECT_EQ(screen.selectedCursor(), nullptr);
    std::vector<cWFMScreenCursor*> remaining;
    for (cWFMScreenCursor* cursor : screen.cursors())
        remaining.push_back(cursor);
    EXPECT_EQ(remaining, (std::vector<cWFMScreenCursor*>{a, c}));
    screen.clearCursors();
    EXPECT_TRUE(screen.cursors().empty());
    EXPECT_TRUE(screen.measures().empty());
    EXPECT_THROW(screen.addCursor(kstd::tAutoPtr<cWFMScreenCursor>()), kstd::cBugException);
}

} // namespace

// The plot screen in a real window on an X server: two channels, a cursor pair with its
// measurement and events; xdotool drags a zoom rectangle and pans with the middle button,
// as a user does. Screenshots show each stage.
#include "../../gui/guitest.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannelstyle.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmeventchannel.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreencursor.h"
#include "plottesthelpers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QTest>
#include <cmath>
#include <vector>

namespace {

/// "mousemove X Y" of the screen's point p in global coordinates.
QStringList moveTo(const cWFMScreen& screen, QPoint p) {
    const QPoint global = screen.mapToGlobal(p);
    return {"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())};
}

void addCurve(cWFMScreen& screen, const char* name, double (*f)(double)) {
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i <= 1000; ++i)
        xy.emplace_back(i / 100.0, f(i / 100.0));
    plottest::addChannel(screen, xy, name);
}

TEST(cWFMScreenXvfb, ZoomRectangleAndMiddleButtonPanWithTheMouse) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    cWFMScreen screen;
    screen.setWindowTitle("2D plot");
    addCurve(screen, "sine", [](double x) { return 5 + 4 * std::sin(x); });
    addCurve(screen, "cosine", [](double x) { return 5 + 3 * std::cos(1.7 * x); });
    cWFMChannel* first = *screen.channels().begin();
    first->setUnitX(kucs::cString("s"));
    first->setUnitY(kucs::cString("V"));
    (*++screen.channels().begin())->style()->setBrightness(60);
    auto* a = screen.addCursor(kstd::tAutoPtr<cWFMScreenCursor>(
        new cWFMScreenCursor(&screen, 2.0, cWFMScreenCursor::Vertical, kstd::cAsciiString("a"))));
    auto* b = screen.addCursor(kstd::tAutoPtr<cWFMScreenCursor>(
        new cWFMScreenCursor(&screen, 4.5, cWFMScreenCursor::Vertical, kstd::cAsciiString("b"))));
    screen.addMeasure(a, b);
    screen.eventChannel().addEvent(cWFMEventChannel::cEvent(kstd::cAsciiString("Erase"), 0.5, 2.5));
    screen.eventChannel().addEvent(
        cWFMEventChannel::cEvent(kstd::cAsciiString("Program block 1 of 8"), 6.0, 6.0));
    screen.updateScales();
    screen.resize(800, 500);
    screen.show();
    ASSERT_TRUE(kovqttest::waitForWindow(screen));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isDrawingPending(); }, 5000));
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(screen), "plot2d-start"));

    // A click on empty space deselects cursor b; the measurement keeps the label row, so the
    // layout stays as it is.
    const int left = screen.leftMargin();
    const int top = screen.topMargin();
    const int right = plottest::areaRight(screen);
    const int bottom = plottest::areaBottom(screen);
    const int w = right - left;
    const QPoint empty(left + w * 9 / 10, top + 20);
    ASSERT_TRUE(kovqttest::runXdotool(moveTo(screen, empty) << "click"
                                                            << "1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.selectedCursor() == nullptr; }, 5000));
    ASSERT_EQ(screen.topMargin(), top);

    // Zoom: press, drag (the rectangle shows), release.
    const QPoint from(left + w * 6 / 10, top + 25);
    const QPoint to(left + w * 85 / 100, bottom - 25);
    const double x1 = screen.valueAtX(from.x());
    const double x2 = screen.valueAtX(to.x());
    const double y1 = screen.valueAtY(to.y());
    const double y2 = screen.valueAtY(from.y());
    ASSERT_TRUE(kovqttest::runXdotool(moveTo(screen, from) << "mousedown"
                                                           << "1" << moveTo(screen, to)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return kovqttest::grabWindow(screen).pixelColor(to.x(), (from.y() + to.y()) / 2) ==
                   QColor(255, 255, 255);
        },
        5000))
        << "the zoom rectangle's outline";
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(screen), "plot2d-zoom-rectangle"));
    ASSERT_TRUE(kovqttest::runXdotool({"mouseup", "1"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.scale().isManual(); }, 5000));
    EXPECT_DOUBLE_EQ(screen.scale().xMin(), x1);
    EXPECT_DOUBLE_EQ(screen.scale().xMax(), x2);
    EXPECT_DOUBLE_EQ(screen.scale().yMin(), y1);
    EXPECT_DOUBLE_EQ(screen.scale().yMax(), y2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isDrawingPending(); }, 5000));
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(screen), "plot2d-zoomed"));

    // Pan: the middle button drags the picture 100 pixels to the right and 40 down.
    const double range = x2 - x1;
    const QPoint grip(left + w / 2, (top + bottom) / 2);
    ASSERT_TRUE(kovqttest::runXdotool(moveTo(screen, grip)
                                      << "mousedown"
                                      << "2" << moveTo(screen, grip + QPoint(50, 20))
                                      << moveTo(screen, grip + QPoint(100, 40)) << "mouseup"
                                      << "2"));
    const double shift = 100.0 * range / (plottest::areaRight(screen) - screen.leftMargin());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.scale().xMin() < x1 - shift / 2; }, 5000));
    EXPECT_NEAR(screen.scale().xMin(), x1 - shift, shift / 10);
    EXPECT_NEAR(screen.scale().xMax() - screen.scale().xMin(), range, range * 1e-9);
    EXPECT_GT(screen.scale().yMin(), y1) << "dragged down, the values move up";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isDrawingPending(); }, 5000));
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(screen), "plot2d-panned"));
}

} // namespace

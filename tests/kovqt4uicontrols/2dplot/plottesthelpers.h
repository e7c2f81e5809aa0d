// Helpers of the plot screen tests: a screen that records its drawing steps, channels made
// from sample lists, the plot area's pixel positions of values, and pixel colour checks on
// grabbed pictures.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannel.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreen.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace plottest {

/// The screen with its drawing steps and context-menu requests recorded.
class cRecordingScreen : public cWFMScreen {
public:
    using cWFMScreen::cWFMScreen;

    /// The results of paintChannel, in call order.
    std::vector<bool> steps;
    int contextMenus = 0;

protected:
    bool paintChannel(QPainter& painter, cChannelUpdate& progress) override {
        const bool done = cWFMScreen::paintChannel(painter, progress);
        steps.push_back(done);
        return done;
    }
    void contextMenuRequested() override { ++contextMenus; }
};

/// A channel of the samples (x, y) named name, added to screen; returns it.
inline cWFMChannel* addChannel(cWFMScreen& screen, const std::vector<std::pair<double, double>>& xy,
                               const char* name = "ch") {
    auto* channel = new cWFMChannel(kucs::cString(name), 1, kucs::cString(name), &screen);
    cWFMChannel::tSamples samples;
    for (const auto& [x, y] : xy)
        samples.append(cWFMChannel::tChannelPair{x, y});
    channel->setSamples(samples);
    return screen.addChannel(kstd::tAutoPtr<cWFMChannel>(channel));
}

/// The screen shown (offscreen) at w x h, so that it has its pixmap.
inline void showAt(cWFMScreen& screen, int w, int h) {
    screen.resize(w, h);
    screen.show();
}

/// The pixel column of x and the row of y in the plot area, as the screen maps samples.
inline double columnOf(const cWFMScreen& screen, double x) {
    const double nx = screen.scale().numDivisionsX() > 0 ? screen.scale().numDivisionsX() : 1;
    const double xPerDiv = (screen.scale().xMax() - screen.scale().xMin()) / nx;
    return screen.leftMargin() + (x - screen.scale().xMin()) * screen.divisionWidth() / xPerDiv;
}
inline double rowOf(const cWFMScreen& screen, double y) {
    const double ny = screen.scale().numDivisionsY() > 0 ? screen.scale().numDivisionsY() : 1;
    const double yPerDiv = (screen.scale().yMax() - screen.scale().yMin()) / ny;
    const int y0 = screen.topMargin() +
                   static_cast<int>(screen.scale().yMax() * screen.divisionHeight() / yPerDiv);
    return y0 - y * screen.divisionHeight() / yPerDiv;
}
/// The plot area's last column and row.
inline int areaRight(const cWFMScreen& screen) { return screen.width() - screen.rightMargin(); }
inline int areaBottom(const cWFMScreen& screen) { return screen.height() - screen.bottomMargin(); }

/// What the screen shows now.
inline QImage picture(cWFMScreen& screen) { return screen.grab().toImage(); }

/// The pixel at (x, y) has exactly colour c.
inline testing::AssertionResult hasColor(const QImage& image, int x, int y, const QColor& c) {
    const QColor at = image.pixelColor(x, y);
    if (at.red() == c.red() && at.green() == c.green() && at.blue() == c.blue())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << at.red()
                                       << ", " << at.green() << ", " << at.blue() << "), expected ("
                                       << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}

/// Some pixel of the rectangle [x0, x1] x [y0, y1] has exactly colour c.
inline bool anyColor(const QImage& image, int x0, int y0, int x1, int y1, const QColor& c) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (image.pixelColor(x, y).rgb() == c.rgb())
                return true;
    return false;
}

/// Some pixel of the rectangle is reddish (text of a measurement: red well above green).
inline bool anyReddish(const QImage& image, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > c.green() + 40 && c.red() > c.blue() + 40)
                return true;
        }
    return false;
}

const QColor cBlack(0, 0, 0);
const QColor cYellow(255, 255, 0);
const QColor cRed(255, 0, 0);
const QColor cWhite(255, 255, 255);

} // namespace plottest

// The plot's data objects: channel bounds and order, the index bisection, the channel and
// cursor styles, the event list, the colour scheme, the value format and the label elision.
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannel.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannelstyle.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmcursorstyle.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmeventchannel.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreen.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreencolorscheme.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using tSamples = cWFMChannel::tSamples;

tSamples samplesOf(const std::vector<std::pair<double, double>>& xy) {
    tSamples s;
    for (const auto& [x, y] : xy)
        s.append(cWFMChannel::tChannelPair{x, y});
    return s;
}

struct cBounds {
    double minX, maxX, minY, maxY;
};

void expectBounds(const cWFMChannel& c, const cBounds& b) {
    EXPECT_DOUBLE_EQ(c.minX(), b.minX);
    EXPECT_DOUBLE_EQ(c.maxX(), b.maxX);
    EXPECT_DOUBLE_EQ(c.minY(), b.minY);
    EXPECT_DOUBLE_EQ(c.maxY(), b.maxY);
}

class cWFMChannelTest : public testing::Test {
protected:
    cWFMChannel channel{kucs::cString("ch"), 1, kucs::cString("style"), nullptr};
};

TEST_F(cWFMChannelTest, AddSampleAfterSetSamplesWidensTheBounds) {
    tSamples s = samplesOf({{0, 5}, {2.5, -1}, {10, 3}});
    channel.setSamples(s);
    channel.addSample(20, 1);
    expectBounds(channel, {0, 20, -1, 5});
    EXPECT_EQ(channel.count(), 4u);
}

TEST_F(cWFMChannelTest, AddSampleAfterClearTakesOnlyTheNewSample) {
    tSamples s = samplesOf({{-7, 9}, {10, 30}});
    channel.setSamples(s);
    expectBounds(channel, {-7, 10, 9, 30});
    channel.clearSamples();
    channel.addSample(3, 4);
    expectBounds(channel, {3, 3, 4, 4});
}

TEST_F(cWFMChannelTest, EmptyChannelReportsZeroBounds) {
    expectBounds(channel, {0, 0, 0, 0});
    tSamples s = samplesOf({{1, 2}});
    channel.setSamples(s);
    channel.clearSamples();
    expectBounds(channel, {0, 0, 0, 0});
    EXPECT_EQ(channel.count(), 0u);
}

TEST_F(cWFMChannelTest, SetSamplesSwapsWithTheCallersArray) {
    tSamples first = samplesOf({{1, 1}, {2, 2}});
    channel.setSamples(first);
    EXPECT_EQ(first.length(), 0u);
    tSamples second = samplesOf({{5, 6}});
    channel.setSamples(second);
    ASSERT_EQ(second.length(), 2u) << "the previous samples go to the caller";
    EXPECT_EQ(second[1].x, 2);
    expectBounds(channel, {5, 5, 6, 6});
}

TEST_F(cWFMChannelTest, BoundsFollowAPlainScanOfRandomSamples) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1e3, 1e3);
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i < 200; ++i)
        xy.emplace_back(value(random), value(random));
    tSamples s = samplesOf({xy.begin(), xy.begin() + 100});
    channel.setSamples(s);
    for (std::size_t i = 100; i < xy.size(); ++i)
        channel.addSample(xy[i].first, xy[i].second);
    cBounds b{xy[0].first, xy[0].first, xy[0].second, xy[0].second};
    for (const auto& [x, y] : xy) {
        b.minX = std::min(b.minX, x);
        b.maxX = std::max(b.maxX, x);
        b.minY = std::min(b.minY, y);
        b.maxY = std::max(b.maxY, y);
    }
    expectBounds(channel, b);
}

TEST_F(cWFMChannelTest, BisectionBracketsAValue) {
    tSamples s = samplesOf({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}});
    channel.setSamples(s);
    struct cCase {
        double v;
        std::uint32_t lower;
        std::uint32_t upper;
    };
    const cCase cases[] = {
        {2.5, 2, 3},   // between two samples: the pair around it
        {3.0, 2, 3},   // on a sample: lower stays below it, upper is it
        {-5.0, 0, 1},  // below all: the first pair
        {100.0, 6, 7}, // above all: the last pair
        {0.5, 0, 1},   {6.5, 6, 7},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(channel.lowerIndex(c.v), c.lower);
        EXPECT_EQ(channel.upperIndex(c.v), c.upper);
    }
}

TEST_F(cWFMChannelTest, BisectionOfFewSamples) {
    EXPECT_EQ(channel.lowerIndex(1.0), 0u);
    EXPECT_EQ(channel.upperIndex(1.0), 0u);
    channel.addSample(4, 4);
    EXPECT_EQ(channel.lowerIndex(1.0), 0u);
    EXPECT_EQ(channel.upperIndex(9.0), 0u);
}

TEST_F(cWFMChannelTest, OrderIsKeptAcrossAddsAndReplacements) {
    EXPECT_TRUE(channel.isSortedByX());
    channel.addSample(1, 0);
    channel.addSample(1, 5); // equal x keeps the order
    channel.addSample(2, 0);
    EXPECT_TRUE(channel.isSortedByX());
    channel.addSample(0.5, 0);
    EXPECT_FALSE(channel.isSortedByX());
    tSamples sorted = samplesOf({{0, 0}, {3, 1}, {3, 2}, {9, 0}});
    channel.setSamples(sorted);
    EXPECT_TRUE(channel.isSortedByX());
    tSamples unsorted = samplesOf({{0, 0}, {3, 1}, {2, 2}});
    channel.setSamples(unsorted);
    EXPECT_FALSE(channel.isSortedByX());
    channel.clearSamples();
    EXPECT_TRUE(channel.isSortedByX());
    channel.addSample(std::numeric_limits<double>::quiet_NaN(), 0);
    channel.addSample(1, 0);
    EXPECT_FALSE(channel.isSortedByX()) << "NaN cannot be ordered";
}

TEST_F(cWFMChannelTest, StyleStartsAsAVisibleYellowLineWithTheChannelsUnits) {
    cWFMChannelStyle& style = *channel.style();
    EXPECT_EQ(style.drawStyle(), cWFMChannelStyle::Lines);
    EXPECT_TRUE(style.isVisible());
    EXPECT_TRUE(channel.isVisible());
    EXPECT_EQ(style.colorIndex(), 0);
    EXPECT_EQ(style.brightness(), 100);
    EXPECT_EQ(style.penColor(), QColor(255, 255, 0));
    EXPECT_EQ(style.colorEntry(3).name, QString("blue"));
    EXPECT_TRUE(style.name() == kucs::cString("style"));
    channel.setUnitX(kucs::cString("s"));
    channel.setUnitY(kucs::cString("V"));
    EXPECT_TRUE(channel.displayUnitX() == kucs::cString("s"));
    EXPECT_TRUE(channel.displayUnitY() == kucs::cString("V"));
    style.setVisible(false);
    EXPECT_FALSE(channel.isVisible());
}

TEST_F(cWFMChannelTest, BrightnessScalesThePenWithinTheColourRange) {
    struct cCase {
        int brightness;
        int red; // of yellow (255, 255, 0)
    };
    const cCase cases[] = {{100, 255}, {50, 127},  {0, 0},
                           {-30, 0},   {400, 255}, {std::numeric_limits<int>::max(), 255}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.brightness);
        channel.style()->setBrightness(c.brightness);
        const QColor pen = channel.style()->penColor();
        EXPECT_EQ(pen.red(), c.red);
        EXPECT_EQ(pen.green(), c.red);
        EXPECT_EQ(pen.blue(), 0);
        EXPECT_EQ(pen.alpha(), 255);
    }
}

TEST(cWFMCursorStyleTest, LabelShowsByModeAndSelection) {
    cWFMCursorStyle style(nullptr, nullptr);
    EXPECT_EQ(style.penColor(), QColor(255, 255, 255));
    EXPECT_EQ(style.labelMode(), 1);
    EXPECT_TRUE(style.isLabelShown(true));
    EXPECT_FALSE(style.isLabelShown(false));
    style.setDragging(true);
    EXPECT_FALSE(style.isLabelShown(false)) << "mode 1 shows the label of the selected only";
}

TEST(cWFMEventChannelTest, EventsKeepTheirIndexAndOpenState) {
    cWFMEventChannel events;
    EXPECT_EQ(events.lastEvent(), nullptr);
    events.addEvent(cWFMEventChannel::cEvent(kstd::cAsciiString("Erase"), 1.0, 1.0));
    cWFMEventChannel::cEvent& second =
        events.addEvent(cWFMEventChannel::cEvent(kstd::cAsciiString("Program"), 4.0, 4.0));
    EXPECT_EQ(events.count(), 2u);
    EXPECT_EQ(events.at(0).index(), 0);
    EXPECT_EQ(second.index(), 1);
    EXPECT_EQ(events.lastEvent(), &second);
    EXPECT_FALSE(second.isClosed());
    second.setEnd(2.0); // closed left of its start
    EXPECT_TRUE(second.isClosed());
    EXPECT_EQ(second.end(), 4.0) << "no width";
    second.setEnd(6.5);
    EXPECT_EQ(second.end(), 6.5);
    events.clear();
    EXPECT_EQ(events.count(), 0u);
}

TEST(cWFMEventChannelTest, LastEventOrThrowWithoutEventsRaisesNoLastEvent) {
    cWFMEventChannel events;
    try {
        static_cast<void>(events.lastEventOrThrow());
        FAIL() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        ASSERT_NE(e.liMessage(), nullptr);
        EXPECT_EQ(std::string(e.liMessage()->key().c_str()), "No last event!");
    }
    events.addEvent(cWFMEventChannel::cEvent(kstd::cAsciiString("A"), 0, 0));
    EXPECT_EQ(&events.lastEventOrThrow(), events.lastEvent());
}

TEST(cWFMScreenColorSchemeTest, DefaultsAndFonts) {
    const cWFMScreenColorScheme scheme;
    EXPECT_TRUE(scheme.name() == kucs::cString("default"));
    EXPECT_EQ(scheme.color(0), QColor(0, 0, 0));
    EXPECT_EQ(scheme.color(1), QColor(100, 100, 100));
    EXPECT_EQ(scheme.color(2), QColor(80, 80, 80));
    EXPECT_EQ(scheme.color(3), QColor(150, 150, 150));
    EXPECT_EQ(scheme.color(5), scheme.color(3));
    EXPECT_EQ(scheme.color(10), QColor(255, 0, 0));
    EXPECT_EQ(scheme.font(0), scheme.font(1));
    EXPECT_EQ(scheme.font(0).family(), QString("fixed"));
    EXPECT_EQ(scheme.font(0).pointSize(), 10);
    EXPECT_EQ(scheme.font(2).pointSize(), 12);
    EXPECT_EQ(scheme.font(2).family(), QString("fixed"));
}

TEST(cWFMScreenFormatTest, ValuesWithTheirPrefixes) {
    struct cCase {
        double v;
        int factor;
        const char* text;
    };
    const cCase cases[] = {
        {-0.5, 1, "-500.00m"},   {0.5, -1, "-500.00m"}, {12.5, 1, "12.50 "}, {0.25, 1, "250.00m"},
        {0.0000025, 1, "2.50u"}, {0.0, 1, "0.00 "},     {1e-13, 1, "0.10p"}, // four steps at most
        {1234.5, 2, "2469.00 "},                                             // no prefix above 1
        {-3e-9, 1, "-3.00n"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cWFMScreen::formatValue(c.v, c.factor).toStdString(), c.text);
    }
}

/// The elision as a loop: characters go one at a time from just before the trailing dots
/// (then the dots themselves, from the end).
int elideStepwise(const QFontMetrics& metrics, QString& text, int width, bool leading,
                  bool trailing) {
    if (leading)
        text.prepend("...");
    if (metrics.horizontalAdvance(text) > width || trailing)
        text.append("...");
    while (metrics.horizontalAdvance(text) > width) {
        if (text.isEmpty())
            return 0;
        text.remove(text.size() > 3 ? text.size() - 4 : text.size() - 1, 1);
    }
    return width / 2 - metrics.horizontalAdvance(text) / 2;
}

TEST(cWFMScreenElideTest, LongLabelsEndInDotsAndCutOnesStartWithThem) {
    const cWFMScreenColorScheme scheme;
    const QFontMetrics metrics(scheme.font(0));
    QString text = "Programming block 12 of 40";
    const int width = metrics.horizontalAdvance("Programming");
    cWFMScreen::elideText(metrics, text, width, false, false);
    EXPECT_TRUE(text.endsWith("...")) << text.toStdString();
    EXPECT_TRUE(text.startsWith("Prog")) << text.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(text), width);
    QString cut = "Programming block 12 of 40";
    cWFMScreen::elideText(metrics, cut, width, true, false);
    EXPECT_TRUE(cut.startsWith("...P")) << cut.toStdString();
    EXPECT_TRUE(cut.endsWith("...")) << cut.toStdString();
    QString fits = "Erase";
    const int offset = cWFMScreen::elideText(metrics, fits, 200, false, false);
    EXPECT_EQ(fits, QString("Erase"));
    EXPECT_EQ(offset, 100 - metrics.horizontalAdvance("Erase") / 2);
}

TEST(cWFMScreenElideTest, BisectionMatchesTheStepwiseLoop) {
    const cWFMScreenColorScheme scheme;
    const QFontMetrics metrics(scheme.font(0));
    const QString labels[] = {"", "A", "Erase", "Programming block 12", QString(300, 'x') + "y"};
    const int widths[] = {-1, 0, 3, 10, 25, 60, 120, 400, 5000};
    for (const QString& label : labels) {
        for (const int width : widths) {
            for (int flags = 0; flags < 4; ++flags) {
                const bool leading = flags & 1;
                const bool trailing = flags & 2;
                SCOPED_TRACE(testing::Message()
                             << label.size() << " chars, width " << width << ", flags " << flags);
                QString fast = label;
                QString slow = label;
                EXPECT_EQ(cWFMScreen::elideText(metrics, fast, width, leading, trailing),
                          elideStepwise(metrics, slow, width, leading, trailing));
                EXPECT_EQ(fast, slow);
            }
        }
    }
}

} // namespace

// The progress bar element and the tool-bar progress bar: the bar, the error and the busy
// band painted from an integer node, the percentage or label fitted into the bar and the
// background colour text.
#include "indicatortest.h"

#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

using namespace kovviewtest;

/// The bars of progress.xui, on "Dev.level" unless said otherwise.
class ProgressElementTest : public cIndicatorTest {
protected:
    ProgressElementTest() : form(dialog("progress.xui")) {}

    QWidget& bar(const char* name) {
        QWidget* const w = element<QWidget>(*form, name);
        if (!w)
            ADD_FAILURE() << "no element " << name;
        return w ? *w : *form;
    }
    /// The rows of image's inside (without the one-pixel outline) that hold a pixel of the
    /// text, which is the only white painted there: -1 -1 when there is none, else the first
    /// and the last row.
    static std::pair<int, int> textRows(const QImage& image) {
        int first = -1;
        int last = -1;
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = 1; x < image.width() - 1; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 200 && c.blue() > 200) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
            }
        return {first, last};
    }
    static bool hasText(const QImage& image) { return textRows(image).first >= 0; }

    kstd::tAutoPtr<cKQ4AppWidget> form;
};

TEST_F(ProgressElementTest, PercentageDrawsTheBarFromTheLeftWithItsText) {
    m->level = 50;
    // Without text, the bar itself: (101 - 1) * 50 / 100 = 50 pixels from x = 1.
    const QImage quiet = paint(bar("quiet"), 101, 22);
    EXPECT_EQ(rgb(quiet, 0, 10), "255,255,255");
    EXPECT_EQ(rgb(quiet, 1, 10), "80,80,120");
    EXPECT_EQ(rgb(quiet, 50, 10), "80,80,120");
    EXPECT_EQ(rgb(quiet, 51, 10), "0,0,80");
    EXPECT_EQ(rgb(quiet, 99, 10), "0,0,80");
    EXPECT_EQ(rgb(quiet, 50, 1), "80,80,120");
    EXPECT_EQ(rgb(quiet, 50, 0), "255,255,255");
    EXPECT_FALSE(hasText(quiet));
    // The percentage in white: "50%".
    EXPECT_TRUE(hasText(paint(bar("bar"), 101, 22)));
    EXPECT_TRUE(bar("bar").isEnabled());
    EXPECT_EQ(bar("bar").minimumSizeHint(), QSize(24, 22));

    const struct {
        std::int64_t value;
        int barWidth;
    } cases[] = {{0, 0}, {1, 1}, {99, 99}, {100, 100}, {0x100000032, 50}}; // low 32 bits
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        m->level = c.value;
        const QImage image = paint(bar("quiet"), 101, 22);
        if (c.barWidth > 0) {
            EXPECT_EQ(rgb(image, c.barWidth, 10), "80,80,120");
        }
        if (c.barWidth < 99) {
            EXPECT_EQ(rgb(image, c.barWidth + 1, 10), "0,0,80");
        }
    }
}

TEST_F(ProgressElementTest, NegativeValueShowsAFullErrorBarWithoutPercentage) {
    m->level = -1;
    const QImage image = paint(bar("bar"), 101, 22);
    EXPECT_EQ(rgb(image, 1, 10), "80,0,0");
    EXPECT_EQ(rgb(image, 100, 10), "80,0,0");
    EXPECT_FALSE(hasText(image));
    // A label still shows.
    EXPECT_TRUE(hasText(paint(bar("labelled"), 101, 22)));
}

TEST_F(ProgressElementTest, ValueAboveHundredMovesTheBusyBandUntilTheValueDropsAgain) {
    m->level = 150;
    auto* const timer = bar("bar").findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 30);
    // At position 0 the band is 33 pixels wide from x = 2, brightest in its middle third;
    // no percentage.
    const QImage image = paint(bar("bar"), 101, 22);
    EXPECT_EQ(rgb(image, 17, 5), "255,255,255");
    EXPECT_EQ(rgb(image, 60, 5), "0,0,80");
    EXPECT_EQ(rgb(image, 60, 15), "0,0,80");
    // The timer moves it to the right.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return rgb(paint(bar("bar"), 101, 22), 60, 5) != "0,0,80"; }, 10000));
    // Another busy value keeps the timer; 100 stops it.
    m->level = 200;
    EXPECT_EQ(bar("bar").findChild<QTimer*>(), timer);
    m->level = 100;
    EXPECT_EQ(bar("bar").findChild<QTimer*>(), nullptr);
    EXPECT_EQ(rgb(paint(bar("quiet"), 101, 22), 100, 10), "80,80,120");
}

TEST_F(ProgressElementTest, TextOnlyWhenAskedForAndWhenTheBarIsLargeEnough) {
    m->level = 30;
    EXPECT_FALSE(hasText(paint(bar("quiet"), 101, 22)));
    EXPECT_TRUE(hasText(paint(bar("labelled"), 101, 22)));
    EXPECT_FALSE(hasText(paint(bar("labelled"), 10, 22)));
    EXPECT_FALSE(hasText(paint(bar("labelled"), 101, 5)));
    EXPECT_TRUE(hasText(paint(bar("labelled"), 101, 14)));
}

TEST_F(ProgressElementTest, LabelIsTranslatedWhenAsked) {
    m->level = 30;
    // Before a translation exists both bars draw the same text.
    EXPECT_EQ(paint(bar("translated"), 101, 22), paint(bar("labelled"), 101, 22));
    locale.translator().addTranslation("Erasing", kucs::cString("Wiping"));
    EXPECT_NE(paint(bar("translated"), 101, 22), paint(bar("labelled"), 101, 22));
    EXPECT_TRUE(hasText(paint(bar("translated"), 101, 22)));
}

TEST_F(ProgressElementTest, IncreasedFontFillsTheBarAFixedOneKeepsItsSize) {
    m->level = 40;
    const auto grown = textRows(paint(bar("bar"), 200, 60));
    const auto fixed = textRows(paint(bar("fixedFont"), 200, 60));
    ASSERT_GE(grown.first, 0);
    ASSERT_GE(fixed.first, 0);
    const int grownHeight = grown.second - grown.first;
    const int fixedHeight = fixed.second - fixed.first;
    EXPECT_GT(grownHeight, 30);
    EXPECT_LT(fixedHeight, 20);
    // Smaller bars shrink the increased font again.
    const auto shrunk = textRows(paint(bar("bar"), 200, 20));
    EXPECT_LT(shrunk.second - shrunk.first, 18);
}

TEST_F(ProgressElementTest, BackgroundColorTextGivesTheBackground) {
    m->level = 0;
    const struct {
        const char* text;
        const char* color;
    } cases[] = {
        {"FF0000", "255,0,0"},
        {"#00FF00", "0,255,0"},
        {"0000ff", "0,0,255"},
        {"FFFF", "255,255,0"},
        {"FF", "255,0,0"},
        {"F", "0,0,0"},
        {"", "0,0,0"},
        {"xyz", "0,0,0"},
        {"12G456", "0,0,0"},
        {"#123456", "18,52,86"},
        {"12345678901234567890", "0,0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        m->text = kucs::cString(c.text);
        EXPECT_EQ(rgb(paint(bar("colored"), 101, 22), 98, 10), c.color);
    }
}

TEST_F(ProgressElementTest, WithoutNodeTheBarIsEmptyAndDisabled) {
    const QImage image = paint(bar("none"), 101, 22);
    EXPECT_EQ(rgb(image, 1, 10), "0,0,80");
    EXPECT_FALSE(hasText(image));
    EXPECT_FALSE(bar("none").isEnabled());
    // An unreadable node disables it; a removed model stops the busy band.
    m->level = 150;
    m->level.properties().setReadable(false);
    EXPECT_FALSE(bar("bar").isEnabled());
    m.reset();
    EXPECT_EQ(bar("bar").findChild<QTimer*>(), nullptr);
    EXPECT_FALSE(bar("bar").isEnabled());
}

TEST_F(ProgressElementTest, ToolBarProgressBarStretchesInTheToolBar) {
    m->level = 100;
    const kstd::tAutoPtr<QToolBar> tools = toolBar("indicatortools.xui");
    QWidget* const progress = elementOfClass(*tools, "cQPBViewElementWidget");
    ASSERT_NE(progress, nullptr);
    const QSizePolicy policy = progress->sizePolicy();
    EXPECT_EQ(policy.horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(policy.verticalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(policy.horizontalStretch(), 100);
    EXPECT_EQ(policy.verticalStretch(), 1);
    EXPECT_EQ(rgb(paint(*progress, 101, 22), 100, 10), "80,80,120");
}

} // namespace

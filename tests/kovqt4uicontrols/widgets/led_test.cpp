// The LED element and the tool-bar LED: the lamp painted from bool and integer nodes, its
// blinking, its colour and the lamp of an element without a readable node.
#include "indicatortest.h"

#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

using namespace kovviewtest;

/// The LEDs of leds.xui, painted at 40 x 21 pixels: the lamp covers x 12..27, y 7..13 and
/// its outline runs along x 12 and y 7.
class LedElementTest : public cIndicatorTest {
protected:
    LedElementTest() : form(dialog("leds.xui")) {}

    QWidget* led(const char* name) { return element<QWidget>(*form, name); }
    /// The lamp's colour (its middle) and its outline's (its top left corner).
    std::string lamp(const char* name) {
        QWidget* const w = led(name);
        if (!w)
            return "no element";
        const QImage image = paint(*w, 40, 21);
        return rgb(image, 20, 10) + " " + rgb(image, 12, 7);
    }

    kstd::tAutoPtr<cKQ4AppWidget> form;
};

TEST_F(LedElementTest, BoolNodeSwitchesTheLampOnAndOff) {
    m->flag = true;
    EXPECT_EQ(lamp("flag"), "255,0,0 255,255,255");
    m->flag = false;
    EXPECT_EQ(lamp("flag"), "85,0,0 255,255,255");
    EXPECT_TRUE(led("flag")->isEnabled());
    // Outside the lamp the widget paints nothing of it.
    const QImage image = paint(*led("flag"), 40, 21);
    EXPECT_NE(rgb(image, 11, 10), "85,0,0");
    EXPECT_NE(rgb(image, 20, 15), "85,0,0");
    EXPECT_EQ(led("flag")->minimumSizeHint(), QSize(24, 10));
}

TEST_F(LedElementTest, ColorPropertyGivesTheLampItsColour) {
    m->flag = true;
    EXPECT_EQ(lamp("green"), "0,255,0 255,255,255");
    m->flag = false;
    EXPECT_EQ(lamp("green"), "0,85,0 255,255,255");
}

TEST_F(LedElementTest, IntegerNodeIsOnAtOneOffAtZero) {
    const struct {
        std::int64_t value;
        const char* lamp;
    } cases[] = {{1, "255,0,0"}, {0, "85,0,0"}, {1, "255,0,0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        m->number = c.value;
        EXPECT_EQ(lamp("number"), std::string(c.lamp) + " 255,255,255");
        EXPECT_EQ(led("number")->findChild<QTimer*>(), nullptr);
    }
}

TEST_F(LedElementTest, LargerIntegerBlinksWithTheValueAsIntervalUntilItIsOneAgain) {
    m->number = 500;
    auto* const timer = led("number")->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    // The phase changes on the timer: the lamp goes on and off again.
    const std::string first = lamp("number");
    EXPECT_TRUE(QTest::qWaitFor([&] { return lamp("number") != first; }, 10000));
    const std::string second = lamp("number");
    EXPECT_TRUE(QTest::qWaitFor([&] { return lamp("number") == first; }, 10000));
    EXPECT_NE(first.substr(0, 7), second.substr(0, 7));
    // A new interval restarts the timer.
    m->number = 40;
    EXPECT_EQ(led("number")->findChild<QTimer*>()->interval(), 40);
    m->number = 1;
    EXPECT_EQ(led("number")->findChild<QTimer*>(), nullptr);
    EXPECT_EQ(lamp("number"), "255,0,0 255,255,255");
}

TEST_F(LedElementTest, UnreadableNodeAndNoNodeGiveABlackLamp) {
    m->flag = true;
    m->flag.properties().setReadable(false);
    EXPECT_EQ(lamp("flag"), "0,0,0 255,255,255");
    EXPECT_FALSE(led("flag")->isEnabled());
    m->number = 500;
    m->number.properties().setReadable(false);
    EXPECT_EQ(lamp("number"), "0,0,0 255,255,255");

    EXPECT_EQ(lamp("none"), "0,0,0 255,255,255");
    EXPECT_FALSE(led("none")->isEnabled());
}

TEST_F(LedElementTest, RemovedModelStopsTheBlinkingAndDisablesTheLamp) {
    m->number = 100;
    ASSERT_NE(led("number")->findChild<QTimer*>(), nullptr);
    m.reset();
    EXPECT_EQ(led("number")->findChild<QTimer*>(), nullptr);
    EXPECT_FALSE(led("number")->isEnabled());
    EXPECT_EQ(lamp("number"), "0,0,0 255,255,255");
}

TEST_F(LedElementTest, RoundLampPaintsNothing) {
    m->flag = true;
    QWidget* const round = led("round");
    ASSERT_NE(round, nullptr);
    const QImage image = paint(*round, 40, 21);
    EXPECT_NE(rgb(image, 20, 10), "255,0,0");
    EXPECT_NE(rgb(image, 12, 7), "255,255,255");
}

TEST_F(LedElementTest, ToolBarLedGoesIntoTheToolBar) {
    m->flag = true;
    const kstd::tAutoPtr<QToolBar> bar = toolBar("indicatortools.xui");
    QWidget* const lampWidget = elementOfClass(*bar, "cQLEDViewElementWidget");
    ASSERT_NE(lampWidget, nullptr);
    EXPECT_EQ(lampWidget->parent(), bar.get());
    const QImage image = paint(*lampWidget, 40, 21);
    EXPECT_EQ(rgb(image, 20, 10), "255,0,0");
}

} // namespace

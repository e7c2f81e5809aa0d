// The spin box (64 bits), the slider and the double spin box: ranges, values beyond 32 bits,
// read-only nodes, orientation, steps and the context menu form.
#include "inputtesthelpers.h"
#include "kovqt4/src/q4assist/ckq4spinbox64.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <limits>

namespace {

using namespace kovviewtest;

using NumberElementTest = cInputsTest;

constexpr std::int64_t cBig = (std::int64_t(1) << 32) + 5;

TEST_F(NumberElementTest, NodeWithoutRangeRunsFromMinusToPlusTwoToThe30) {
    form();
    auto& spin = get<cKQ4SpinBox64>("spin");
    EXPECT_EQ(spin.minimum(), -1073741824);
    EXPECT_EQ(spin.maximum(), 1073741824);
    auto& slider = get<QSlider>("slider");
    EXPECT_EQ(slider.minimum(), -1073741824);
    EXPECT_EQ(slider.maximum(), 1073741824);
    d.number.properties().setRange(-5, 500);
    EXPECT_EQ(spin.minimum(), -5);
    EXPECT_EQ(slider.maximum(), 500);
}

TEST_F(NumberElementTest, SpinBoxKeepsSixtyFourBitValues) {
    d.number.properties().setRange(0, std::int64_t(1) << 40);
    d.number = cBig;
    form();
    auto& spin = get<cKQ4SpinBox64>("spin");
    EXPECT_EQ(spin.value(), cBig);
    EXPECT_EQ(spin.text(), QString("4294967301"));
    spin.stepBy(1);
    EXPECT_EQ(d.number.value(), cBig + 1);
    EXPECT_EQ(pendingSubmits("number"), 1u);
}

TEST_F(NumberElementTest, SpinBoxWritesOnlyWhatTheUserSet) {
    d.number = cBig; // beyond the default range of a node without range
    form();
    auto& spin = get<cKQ4SpinBox64>("spin");
    EXPECT_EQ(spin.value(), 1073741824);
    EXPECT_EQ(d.number.value(), cBig);
    EXPECT_EQ(pendingSubmits("number"), 0u);
    spin.setFocus();
    spin.selectAll();
    QTest::keyClicks(&spin, "-12");
    EXPECT_EQ(d.number.value(), -12);
}

TEST_F(NumberElementTest, SliderDisablesItselfForNodesBeyondInt) {
    d.number = cBig;
    form();
    auto& slider = get<QSlider>("slider");
    EXPECT_FALSE(slider.isEnabled());
    EXPECT_EQ(slider.toolTip(),
              QString("The value or the range of the model does not fit the slider."));
    EXPECT_EQ(d.number.value(), cBig);
    d.number = 7;
    EXPECT_TRUE(slider.isEnabled());
    EXPECT_TRUE(slider.toolTip().isEmpty());
    EXPECT_EQ(slider.value(), 7);
    // A range beyond int disables it as well.
    d.number.properties().setRange(0, cBig);
    EXPECT_FALSE(slider.isEnabled());
    d.number.properties().setRange(0, 100);
    EXPECT_TRUE(slider.isEnabled());
    slider.setValue(42);
    EXPECT_EQ(d.number.value(), 42);
    EXPECT_EQ(pendingSubmits("number"), 1u);
}

TEST_F(NumberElementTest, ReadOnlyNodeLeavesTheSpinBoxEnabledAndDisablesTheSlider) {
    d.number = 3;
    form();
    d.number.properties().setWritable(false);
    auto& spin = get<cKQ4SpinBox64>("spin");
    EXPECT_TRUE(spin.isEnabled());
    EXPECT_TRUE(spin.isReadOnly());
    EXPECT_EQ(spin.value(), 3);
    EXPECT_FALSE(get<QSlider>("slider").isEnabled());
    auto& real = get<QDoubleSpinBox>("real");
    d.real.properties().setWritable(false);
    EXPECT_TRUE(real.isEnabled());
    EXPECT_TRUE(real.isReadOnly());
    // Not readable: all disabled.
    d.number.properties().setReadable(false);
    EXPECT_FALSE(spin.isEnabled());
    EXPECT_FALSE(get<QSlider>("slider").isEnabled());
}

TEST_F(NumberElementTest, SliderOrientationOneIsVertical) {
    form();
    const struct {
        const char* name;
        Qt::Orientation orientation;
    } cases[] = {
        {"slider", Qt::Horizontal},  // 0, the default
        {"sliderV", Qt::Vertical},   // 1
        {"sliderH", Qt::Horizontal}, // 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(get<QSlider>(c.name).orientation(), c.orientation);
    }
}

TEST_F(NumberElementTest, DoubleSpinBoxStepsByIncrementPrecision) {
    form();
    auto& real = get<QDoubleSpinBox>("real");
    EXPECT_DOUBLE_EQ(real.singleStep(), 0.25);
    real.stepBy(1);
    EXPECT_DOUBLE_EQ(d.real.value(), 0.25);
    real.stepBy(-3);
    EXPECT_DOUBLE_EQ(d.real.value(), -0.5);
    EXPECT_GE(pendingSubmits("real"), 1u);
}

TEST_F(NumberElementTest, DoubleNodeWithoutRangeTakesNegativeValues) {
    d.real = -3.5;
    form();
    auto& real = get<QDoubleSpinBox>("real");
    EXPECT_EQ(real.minimum(), std::numeric_limits<double>::lowest());
    EXPECT_EQ(real.maximum(), std::numeric_limits<double>::max());
    EXPECT_DOUBLE_EQ(real.value(), -3.5);
    EXPECT_DOUBLE_EQ(d.real.value(), -3.5);
    d.real.properties().setRange(1.0, 2.0);
    EXPECT_DOUBLE_EQ(real.minimum(), 1.0);
}

TEST_F(NumberElementTest, SpinBoxContextMenuOpensItsFormAfterTheEvent) {
    form();
    mForm->show();
    auto& spin = get<cKQ4SpinBox64>("spin");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), spin.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&spin, &event);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    runQueue();
    EXPECT_EQ(app.mgr.executed, std::vector<std::string>{"menu.xui"});
}

TEST_F(NumberElementTest, DoubleSpinBoxContextMenuRunsItsFormAtOnce) {
    form();
    mForm->show();
    auto& real = get<QDoubleSpinBox>("real");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), real.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&real, &event);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(app.mgr.executed, std::vector<std::string>{"menu.xui"});
}

/// The 64-bit spin box on its own.
TEST(KQ4SpinBox64Test, StepsSaturateAtTheLimits) {
    cKQ4SpinBox64 spin;
    spin.setRange(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    spin.setSingleStep(std::numeric_limits<qint64>::max());
    spin.setValue(std::numeric_limits<qint64>::max() - 1);
    spin.stepBy(3);
    EXPECT_EQ(spin.value(), std::numeric_limits<qint64>::max());
    spin.stepBy(-1000);
    EXPECT_EQ(spin.value(), std::numeric_limits<qint64>::min());
}

TEST(KQ4SpinBox64Test, ValidatesDecimalTextInRange) {
    cKQ4SpinBox64 spin;
    spin.setRange(-10, 1000);
    const struct {
        const char* text;
        QValidator::State state;
    } cases[] = {
        {"12", QValidator::Acceptable},
        {"-10", QValidator::Acceptable},
        {"", QValidator::Intermediate},
        {"-", QValidator::Intermediate},
        {"1001", QValidator::Intermediate}, // out of range, may become valid
        {"1x", QValidator::Invalid},
        {"0x10", QValidator::Invalid},
        {"99999999999999999999", QValidator::Invalid}, // beyond 64 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString input(c.text);
        int pos = 0;
        EXPECT_EQ(spin.validate(input, pos), c.state);
    }
}

TEST(KQ4SpinBox64Test, RangeClampsTheValueAndSignalsIt) {
    cKQ4SpinBox64 spin;
    spin.setRange(0, std::int64_t(1) << 40);
    QSignalSpy changed(&spin, &cKQ4SpinBox64::valueChanged);
    spin.setValue(std::int64_t(1) << 35);
    spin.setRange(0, 100);
    EXPECT_EQ(spin.value(), 100);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toLongLong(), 100);
    // A maximum below the minimum is the minimum.
    spin.setRange(50, 10);
    EXPECT_EQ(spin.maximum(), 50);
    EXPECT_EQ(spin.value(), 50);
}

} // namespace

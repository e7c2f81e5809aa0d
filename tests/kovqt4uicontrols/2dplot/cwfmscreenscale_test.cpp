// The plot screen's scale object: the automatic range with its shrink and roll rules, the
// manual range, and the setting nodes with the slots their writes run.
#include "kov_core/std/cabstractexception.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannelstyle.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "plottesthelpers.h"

#include <QColor>
#include <string>
#include <vector>

namespace {

using plottest::addChannel;

class cWFMScreenScaleTest : public testing::Test {
protected:
    void expectRange(double xMin, double xMax, double yMin, double yMax) {
        EXPECT_DOUBLE_EQ(scale().xMin(), xMin);
        EXPECT_DOUBLE_EQ(scale().xMax(), xMax);
        EXPECT_DOUBLE_EQ(scale().yMin(), yMin);
        EXPECT_DOUBLE_EQ(scale().yMax(), yMax);
    }
    cWFMScreenScale& scale() { return screen.scale(); }

    plottest::cRecordingScreen screen;
};

TEST_F(cWFMScreenScaleTest, StartsAtZeroWithTheDefaultSettings) {
    expectRange(0, 0, 0, 0);
    EXPECT_EQ(scale().numDivisionsX(), 2);
    EXPECT_EQ(scale().numDivisionsY(), 2);
    EXPECT_TRUE(scale().viewDivisions());
    EXPECT_TRUE(scale().viewOrigin());
    EXPECT_TRUE(scale().autoScaleAllowShrinkNode().value());
    EXPECT_TRUE(scale().autoScaleOnlyForVisibleNode().value());
    EXPECT_EQ(scale().rollWidthNode().value(), 1000.0);
    EXPECT_FALSE(scale().isRolling());
    EXPECT_FALSE(scale().isManual());
}

TEST_F(cWFMScreenScaleTest, NoChannelOrOnlyHiddenOnesGiveATenthAroundZero) {
    screen.updateScales();
    expectRange(-0.1, 0.1, -0.1, 0.1);
    cWFMChannel* hidden = addChannel(screen, {{50, 60}, {70, 80}});
    hidden->style()->setVisible(false);
    screen.updateScales();
    expectRange(-0.1, 0.1, -0.1, 0.1);
    scale().autoScaleOnlyForVisibleNode() = false;
    expectRange(50, 70, 60, 80);
}

TEST_F(cWFMScreenScaleTest, OneSampleGivesATenthAroundIt) {
    addChannel(screen, {{5, 3}});
    screen.updateScales();
    expectRange(4.9, 5.1, 2.9, 3.1);
}

TEST_F(cWFMScreenScaleTest, EmptyVisibleChannelPullsBothRangesToZero) {
    addChannel(screen, {{5, 3}, {10, 8}});
    addChannel(screen, {}, "empty");
    screen.updateScales();
    expectRange(0, 10, 0, 8);
}

TEST_F(cWFMScreenScaleTest, WithoutShrinkTheRangeStaysAfterTheSamplesGo) {
    cWFMChannel* channel = addChannel(screen, {{0, -20}, {100, 50}});
    scale().autoScaleAllowShrinkNode() = false; // runs the auto-scale too
    expectRange(0, 100, -20, 50);
    channel->clearSamples();
    screen.updateScales();
    // The old range widened by the new one (a tenth around 0).
    expectRange(-0.1, 100, -20, 50);
    scale().autoScaleAllowShrinkNode() = true;
    expectRange(-0.1, 0.1, -0.1, 0.1);
}

TEST_F(cWFMScreenScaleTest, RollModeShowsTheLastRollWidthOfX) {
    cWFMChannel* channel = addChannel(screen, {});
    for (int x = 0; x <= 5000; x += 10)
        channel->addSample(x, x % 7);
    scale().rollModeNode() = piVoid();
    EXPECT_TRUE(scale().isRolling());
    expectRange(4000, 5000, 0, 6);
    channel->addSample(5500, 3);
    screen.updateScales();
    EXPECT_DOUBLE_EQ(scale().xMin(), 4500);
    EXPECT_DOUBLE_EQ(scale().xMax(), 5500);
    scale().rollWidthNode() = 0.0;
    EXPECT_DOUBLE_EQ(scale().xMin(), 0) << "roll width 0: the whole automatic range";
    EXPECT_DOUBLE_EQ(scale().xMax(), 5500);
    scale().scaleModeNode() = piVoid();
    EXPECT_FALSE(scale().isRolling());
    scale().rollWidthNode() = 100.0; // not rolling: no effect
    expectRange(0, 5500, 0, 6);
}

TEST_F(cWFMScreenScaleTest, ManualRangeUntilScaleModeReturnsToAnUpToDateAutomaticOne) {
    cWFMChannel* channel = addChannel(screen, {{0, 0}, {10, 10}});
    scale().rollModeNode() = piVoid();
    scale().setManual(2, 4, 6, 8);
    EXPECT_TRUE(scale().isManual());
    EXPECT_FALSE(scale().isRolling()) << "a manual range ends rolling";
    expectRange(2, 4, 6, 8);
    channel->addSample(20, -5);
    screen.updateScales();
    expectRange(2, 4, 6, 8);
    scale().scaleModeNode() = piVoid();
    EXPECT_FALSE(scale().isManual());
    expectRange(0, 20, -5, 10);
    scale().setManual(1, 2, 3, 4);
    scale().resetToAutomatic();
    expectRange(0, 20, -5, 10);
}

TEST_F(cWFMScreenScaleTest, DivisionCountsStayWithinZeroToTwenty) {
    scale().numDivisionsXNode() = 20;
    EXPECT_EQ(scale().numDivisionsX(), 20);
    EXPECT_THROW(scale().numDivisionsXNode() = 21, kstd::cAbstractException);
    EXPECT_THROW(scale().numDivisionsYNode() = -1, kstd::cAbstractException);
    EXPECT_EQ(scale().numDivisionsX(), 20);
    EXPECT_EQ(scale().numDivisionsY(), 2);
}

TEST_F(cWFMScreenScaleTest, BindToModelAddsTheNineNodesInOrder) {
    kmva::cDMDataModel model(kstd::cAsciiString("Scale"));
    scale().bindToModel(model);
    std::vector<std::string> names;
    for (const kmva::cAbstractNodeUI* node : model.lstNodes())
        names.emplace_back(node->name().c_str());
    const std::vector<std::string> expected = {"numDivisionsX",
                                               "numDivisionsY",
                                               "viewDivisions",
                                               "viewOrigin",
                                               "autoScaleAllowShrink",
                                               "autoScaleOnlyForVisible",
                                               "rollWidth",
                                               "rollMode",
                                               "scaleMode"};
    EXPECT_EQ(names, expected);
}

TEST_F(cWFMScreenScaleTest, SettingWritesRescaleAndRedraw) {
    plottest::showAt(screen, 640, 480);
    cWFMChannel* channel = addChannel(screen, {{0, 0}, {10, 10}});
    screen.steps.clear();
    scale().numDivisionsXNode() = 4;
    EXPECT_FALSE(screen.steps.empty()) << "the channels are drawn again";
    expectRange(0, 10, 0, 10);
    // The grid follows: an inner line at each quarter of the width.
    const QImage image = plottest::picture(screen);
    const int x = screen.leftMargin() + static_cast<int>(screen.divisionWidth());
    EXPECT_DOUBLE_EQ(screen.divisionWidth(),
                     (screen.width() - screen.leftMargin() - screen.rightMargin()) / 4.0);
    EXPECT_TRUE(plottest::hasColor(image, x, screen.topMargin() + 3, QColor(80, 80, 80)));
    channel->style()->setVisible(false);
    scale().viewOriginNode() = false;
    expectRange(-0.1, 0.1, -0.1, 0.1);
}

/// A host without a widget: it lends its channels and records each scaleChanged.
class cRecordingHost final : public cWFMScaleHost {
public:
    const tChannels& channels() const override { return list; }
    void scaleChanged(bool scalesToo) override { calls.push_back(scalesToo); }

    tChannels list;
    std::vector<bool> calls;
};

TEST(cWFMScaleHostTest, TheScaleReadsAndNotifiesOnlyItsHost) {
    cRecordingHost host;
    cWFMScreenScale scale(host);
    cWFMChannel channel(kucs::cString("ch"), 1, kucs::cString("ch"), nullptr);
    channel.addSample(2, 3);
    channel.addSample(4, 7);
    host.list.insert(host.list.end(), &channel);
    scale.autoScale();
    EXPECT_DOUBLE_EQ(scale.xMin(), 2);
    EXPECT_DOUBLE_EQ(scale.xMax(), 4);
    EXPECT_DOUBLE_EQ(scale.yMin(), 3);
    EXPECT_DOUBLE_EQ(scale.yMax(), 7);
    // A division or view setting has the host recompute the range; the modes and the roll
    // width recompute it themselves and ask only for a redraw.
    scale.numDivisionsXNode() = 4;
    scale.viewOriginNode() = false;
    scale.scaleModeNode() = piVoid();
    scale.rollModeNode() = piVoid();
    scale.rollWidthNode() = 10.0;
    scale.rollModeNode() = piVoid();
    scale.scaleModeNode() = piVoid();
    scale.rollWidthNode() = 20.0; // not rolling: nothing
    EXPECT_EQ(host.calls, (std::vector<bool>{true, true, false, false, false, false, false}));
    EXPECT_DOUBLE_EQ(scale.xMin(), 2) << "the scale mode's automatic range over the host's";
}

} // namespace

// The plot models: the node tree a plot model builds, and what node writes do to the screen:
// channels and their samples, sample vectors, events, cursors and clearing.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmchannelstyle.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreencursor.h"
#include "kovqt4uicontrols/src/2dplot/model/cwfmmodel.h"
#include "plotmodeltest.h"
#include "plottesthelpers.h"

#include <memory>
#include <utility>

namespace {

using namespace plottest;
using kovviewtest::tIntNode;
using kovviewtest::tStringNode;
using tPairs = std::vector<std::pair<double, double>>;

/// A shown screen with a plot model in "Root.Dev.Plot" and the vector node "Root.Dev.vec".
class PlotModelTest : public cPlotTest {
protected:
    PlotModelTest() {
        showAt(screen, 400, 300);
        makeDev().model.addNode(vec);
        model = std::make_unique<cWFMModel>(app.mgr, args, plot(), screen);
    }
    ~PlotModelTest() override { model.reset(); }

    kmva::cDMDataModel& plot() { return dev->model.codModel("Plot", kmva::cDMDataModel::CodReuse); }
    cWFMChannel& channel(unsigned int i) {
        unsigned int n = 0;
        for (cWFMChannel* c : screen.channels())
            if (n++ == i)
                return *c;
        throw std::runtime_error("no such channel");
    }
    unsigned int channelCount() const {
        unsigned int n = 0;
        for (const cWFMChannel* c : screen.channels())
            n += c ? 1 : 0;
        return n;
    }
    std::vector<cWFMScreenCursor*> cursorList() const {
        std::vector<cWFMScreenCursor*> list;
        for (cWFMScreenCursor* c : screen.cursors())
            list.push_back(c);
        return list;
    }
    static tPairs samplesOf(const cWFMChannel& c) {
        tPairs out;
        for (unsigned int i = 0; i < c.count(); ++i)
            out.emplace_back(c.samples()[i].x, c.samples()[i].y);
        return out;
    }
    std::vector<std::string> cursorNames() const {
        std::vector<std::string> names;
        for (const cWFMScreenCursor* c : screen.cursors())
            names.emplace_back(c->name().c_str());
        return names;
    }
    void setVector(std::initializer_list<double> values) {
        kstd::tVector<double> v;
        for (double d : values)
            v.append(d);
        vec = v;
    }

    cRecordingScreen screen;
    tWFMVectorNode vec{"vec"};
    std::unique_ptr<cWFMModel> model;
};

TEST_F(PlotModelTest, BuildsItsNodesAndSubModelsInOrder) {
    EXPECT_EQ(nodeNames(plot()),
              (std::vector<std::string>{"xValue", "yValue", "newChannel", "removeChannel",
                                        "newEventAtX", "closeEventAtX", "clear", "clearEvents"}));
    EXPECT_EQ(modelNames(plot()), (std::vector<std::string>{"View", "Channels"}));
    kmva::cDMDataModel& view = *plot().tryFindModel("View", kcs::cComponentAddr(0, 0));
    EXPECT_EQ(modelNames(view), (std::vector<std::string>{"Scale", "Cursors"}));
    EXPECT_EQ(
        nodeNames(*view.tryFindModel("Scale", kcs::cComponentAddr(0, 0))),
        (std::vector<std::string>{"numDivisionsX", "numDivisionsY", "viewDivisions", "viewOrigin",
                                  "autoScaleAllowShrink", "autoScaleOnlyForVisible", "rollWidth",
                                  "rollMode", "scaleMode", "launchScale"}));
    EXPECT_EQ(
        nodeNames(*view.tryFindModel("Cursors", kcs::cComponentAddr(0, 0))),
        (std::vector<std::string>{"newVCursorAtX", "newHCursorAtY", "newVCursor", "newHCursor",
                                  "newMeasureCursor", "clearCursors", "clearSelected"}));
    text(plot(), "newChannel", "a");
    EXPECT_EQ(nodeNames(*plot().tryFindModel("Channels.a", kcs::cComponentAddr(0, 0))),
              (std::vector<std::string>{"addValue", "clear", "unitX", "unitY", "color", "visible",
                                        "brightness", "data"}));
    // The model goes with its nodes and sub-models; the screen keeps its channel.
    model.reset();
    EXPECT_TRUE(nodeNames(plot()).empty());
    EXPECT_FALSE(hasModel(plot(), "Channels.a"));
    EXPECT_FALSE(hasModel(plot(), "View.Scale"));
    EXPECT_EQ(channelCount(), 1u);
}

TEST_F(PlotModelTest, AddValueAppendsAtXValueRescalesAtOnceAndRedrawsOncePerQueuePass) {
    text(plot(), "newChannel", "a");
    runQueue();
    screen.steps.clear();
    // No xValue written yet: x is 0.
    number(plot(), "Channels.a.addValue", 1.5);
    number(plot(), "xValue", 2.0);
    number(plot(), "Channels.a.addValue", -3.0);
    number(plot(), "xValue", 4.0);
    number(plot(), "Channels.a.addValue", 0.5);
    EXPECT_EQ(samplesOf(channel(0)), (tPairs{{0.0, 1.5}, {2.0, -3.0}, {4.0, 0.5}}));
    EXPECT_DOUBLE_EQ(screen.scale().xMax(), 4.0);
    EXPECT_DOUBLE_EQ(screen.scale().yMin(), -3.0);
    // Three writes, one redraw: the channel is drawn once, when the queue runs.
    EXPECT_TRUE(screen.steps.empty());
    EXPECT_TRUE(screen.isRedrawRequested());
    runQueue();
    EXPECT_FALSE(screen.isRedrawRequested());
    EXPECT_EQ(screen.steps, std::vector<bool>{true});
}

TEST_F(PlotModelTest, DataVectorGivesPairsAndFollowsItsNode) {
    text(plot(), "newChannel", "a");
    setVector({1.0, 10.0, 2.0, 20.0, 3.0});
    screen.scale().setManual(0.0, 1.0, 0.0, 1.0);
    text(plot(), "Channels.a.data", "dev.vec");
    // Length 5: two samples, the odd last element ignored; the scale is automatic again.
    EXPECT_EQ(samplesOf(channel(0)), (tPairs{{1.0, 10.0}, {2.0, 20.0}}));
    EXPECT_FALSE(screen.scale().isManual());
    EXPECT_DOUBLE_EQ(screen.scale().yMax(), 20.0);
    EXPECT_TRUE(screen.isRedrawRequested());
    setVector({5.0, 6.0});
    EXPECT_EQ(samplesOf(channel(0)), (tPairs{{5.0, 6.0}}));
    setVector({});
    EXPECT_EQ(channel(0).count(), 0u);
}

TEST_F(PlotModelTest, DataNamingNoNodeYetBindsWhenTheNodeIsRegistered) {
    text(plot(), "newChannel", "a");
    number(plot(), "Channels.a.addValue", 7.0);
    text(plot(), "Channels.a.data", "dev.later");
    EXPECT_EQ(samplesOf(channel(0)), (tPairs{{0.0, 7.0}}));
    {
        tWFMVectorNode later("later");
        kstd::tVector<double> v;
        v.append(8.0);
        v.append(9.0);
        later = v;
        dev->model.addNode(later);
        EXPECT_EQ(samplesOf(channel(0)), (tPairs{{8.0, 9.0}}));
    }
    // The node went: the channel keeps its samples.
    EXPECT_EQ(samplesOf(channel(0)), (tPairs{{8.0, 9.0}}));
}

TEST_F(PlotModelTest, DataNamingANodeOfAnotherTypeFailsAndKeepsTheSamples) {
    text(plot(), "newChannel", "a");
    number(plot(), "Channels.a.addValue", 7.0);
    // The binding's error reaches the writer as the node's change failure.
    EXPECT_THROW(text(plot(), "Channels.a.data", "dev.number"), kstd::cRuntimeException);
    EXPECT_EQ(samplesOf(channel(0)), (tPairs{{0.0, 7.0}}));
}

TEST_F(PlotModelTest, RemoveChannelRemovesTheFirstCreatedOfThatName) {
    text(plot(), "newChannel", "a");
    number(plot(), "Channels.a.addValue", 1.0);
    text(plot(), "newChannel", "b");
    text(plot(), "newChannel", "a");
    ASSERT_EQ(channelCount(), 3u);
    cWFMChannel* const second = &channel(2);
    text(plot(), "removeChannel", "a");
    ASSERT_EQ(channelCount(), 2u);
    EXPECT_EQ(&channel(1), second);
    EXPECT_EQ(second->count(), 0u);
    text(plot(), "removeChannel", "nothing");
    EXPECT_EQ(channelCount(), 2u);
    text(plot(), "removeChannel", "a");
    ASSERT_EQ(channelCount(), 1u);
    EXPECT_EQ(channel(0).name(), kucs::cString("b"));
    EXPECT_FALSE(hasModel(plot(), "Channels.a"));
}

TEST_F(PlotModelTest, ChannelNodesSetUnitsStyleAndClearButColorChangesNothing) {
    text(plot(), "newChannel", "a");
    number(plot(), "Channels.a.addValue", 1.0);
    runQueue();
    text(plot(), "Channels.a.unitX", "s");
    text(plot(), "Channels.a.unitY", "V");
    EXPECT_EQ(channel(0).unitX(), kucs::cString("s"));
    EXPECT_EQ(channel(0).unitY(), kucs::cString("V"));
    write<kovviewtest::tBoolNode>(plot(), "Channels.a.visible", true);
    // Only the low 32 bits count.
    write<tIntNode>(plot(), "Channels.a.brightness", std::int64_t{0x100000000} + 30);
    EXPECT_TRUE(channel(0).style()->isVisible());
    EXPECT_EQ(channel(0).style()->brightness(), 30);
    write<kovviewtest::tBoolNode>(plot(), "Channels.a.visible", false);
    EXPECT_FALSE(channel(0).style()->isVisible());
    screen.steps.clear();
    text(plot(), "Channels.a.color", "red");
    EXPECT_EQ(channel(0).style()->colorIndex(), 0);
    EXPECT_FALSE(screen.isRedrawRequested());
    EXPECT_TRUE(screen.steps.empty());
    fire(plot(), "Channels.a.clear");
    EXPECT_EQ(channel(0).count(), 0u);
}

TEST_F(PlotModelTest, NewEventEndsAnOpenEventWhereTheNextStarts) {
    cWFMEventChannel& events = screen.eventChannel();
    number(plot(), "xValue", 1.0);
    text(plot(), "newEventAtX", "first");
    number(plot(), "xValue", 3.0);
    text(plot(), "newEventAtX", "second");
    ASSERT_EQ(events.count(), 2u);
    EXPECT_EQ(std::string(events.at(0).label().c_str()), "first");
    EXPECT_DOUBLE_EQ(events.at(0).start(), 1.0);
    EXPECT_DOUBLE_EQ(events.at(0).end(), 3.0);
    EXPECT_FALSE(events.at(1).isClosed());
    number(plot(), "xValue", 5.0);
    fire(plot(), "closeEventAtX");
    EXPECT_DOUBLE_EQ(events.at(1).end(), 5.0);
    // A closed last event stays as it is.
    number(plot(), "xValue", 9.0);
    fire(plot(), "closeEventAtX");
    EXPECT_DOUBLE_EQ(events.at(1).end(), 5.0);
}

TEST_F(PlotModelTest, AutomaticCursorNamesShareOneCounterNamedCursorsDoNot) {
    number(plot(), "xValue", 2.0);
    number(plot(), "yValue", -1.0);
    // Without a selected cursor a measure cursor is not made and takes no name.
    fire(plot(), "View.Cursors.newMeasureCursor");
    fire(plot(), "View.Cursors.newVCursor");
    fire(plot(), "View.Cursors.newHCursor");
    text(plot(), "View.Cursors.newVCursorAtX", "c1");
    fire(plot(), "View.Cursors.newMeasureCursor");
    text(plot(), "View.Cursors.newHCursorAtY", "c2");
    EXPECT_EQ(cursorNames(), (std::vector<std::string>{"user0", "user1", "c1", "user2", "c2"}));
    const std::vector<cWFMScreenCursor*> cursors = cursorList();
    EXPECT_TRUE(cursors[0]->isVertical());
    EXPECT_DOUBLE_EQ(cursors[0]->position(), 2.0);
    EXPECT_TRUE(cursors[0]->style().isDragging());
    EXPECT_TRUE(cursors[1]->isHorizontal());
    EXPECT_DOUBLE_EQ(cursors[1]->position(), -1.0);
    EXPECT_FALSE(cursors[2]->style().isDragging());
    // The measure cursor follows the orientation of the selected "c1" and pairs with it.
    EXPECT_TRUE(cursors[3]->isVertical());
    ASSERT_EQ(screen.measures().size(), 1u);
    EXPECT_EQ(screen.measures()[0].first, cursors[2]);
    EXPECT_EQ(screen.measures()[0].second, cursors[3]);
    EXPECT_EQ(modelNames(*plot().tryFindModel("View.Cursors", kcs::cComponentAddr(0, 0))),
              (std::vector<std::string>{"user0", "user1", "c1", "user2", "c2"}));
    // A cursor's node moves it.
    number(plot(), "View.Cursors.c1.where", 4.5);
    EXPECT_DOUBLE_EQ(cursors[2]->position(), 4.5);
}

TEST_F(PlotModelTest, ClearSelectedAndClearCursorsRemoveCursorsWithTheirModels) {
    fire(plot(), "View.Cursors.clearSelected");
    text(plot(), "View.Cursors.newVCursorAtX", "c1");
    text(plot(), "View.Cursors.newVCursorAtX", "c2");
    fire(plot(), "View.Cursors.clearSelected");
    EXPECT_EQ(cursorNames(), std::vector<std::string>{"c1"});
    EXPECT_FALSE(hasModel(plot(), "View.Cursors.c2"));
    EXPECT_EQ(screen.selectedCursor(), nullptr);
    fire(plot(), "View.Cursors.clearSelected");
    EXPECT_EQ(cursorNames(), std::vector<std::string>{"c1"});
    fire(plot(), "View.Cursors.newVCursor");
    fire(plot(), "View.Cursors.clearCursors");
    EXPECT_TRUE(cursorNames().empty());
    EXPECT_FALSE(hasModel(plot(), "View.Cursors.c1"));
    EXPECT_FALSE(hasModel(plot(), "View.Cursors.user0"));
}

TEST_F(PlotModelTest, ClearEventsRemovesCursorsAndClearRemovesEverything) {
    text(plot(), "newChannel", "a");
    number(plot(), "Channels.a.addValue", 1.0);
    text(plot(), "newEventAtX", "e");
    text(plot(), "View.Cursors.newVCursorAtX", "c1");
    fire(plot(), "clearEvents");
    EXPECT_EQ(screen.eventChannel().count(), 0u);
    EXPECT_TRUE(cursorNames().empty());
    EXPECT_EQ(channelCount(), 1u);
    text(plot(), "newEventAtX", "e");
    text(plot(), "View.Cursors.newVCursorAtX", "c1");
    fire(plot(), "clear");
    EXPECT_EQ(screen.eventChannel().count(), 0u);
    EXPECT_TRUE(cursorNames().empty());
    EXPECT_EQ(channelCount(), 0u);
    EXPECT_FALSE(hasModel(plot(), "Channels.a"));
    EXPECT_FALSE(hasModel(plot(), "View.Cursors.c1"));
}

TEST(cWFMVectorNodeTest, ValueIsAContextOfDoublesWithoutCount) {
    tWFMVectorNode node("v");
    kstd::tVector<double> v;
    for (double d : {1.5, -2.0, 3.25})
        v.append(d);
    node = v;
    ksa::cSerializeBinary s;
    node.object() >> s;
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes;
    s.swapData(bytes);
    ASSERT_GT(bytes.size(), 0u);
    // A context record (id 12) with a double record (id 9) per element.
    EXPECT_EQ(bytes[0], 12);
    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(bytes, 0, bytes.size()));
    EXPECT_EQ(std::string(d.getNextContextTypeName().c_str()), "unknown");
    kstd::tVector<double> read;
    read.append(99.0);
    read << d;
    EXPECT_TRUE(read == v);
}

} // namespace

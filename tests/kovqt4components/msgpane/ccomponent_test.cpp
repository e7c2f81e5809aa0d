// The message view component: the limit rules, the defaults, the wait for the place
// "MessageLogParent" and the debug loop-back.
#include "../../kov_core/debugcapture.h"
#include "../componenttest.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/sa/creferenceframe.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4exchange.h"
#include "kovqt4components/src/qmod_q4msgpane/ccomponent.h"
#include "kovqt4components/src/qmod_q4msgpane/cpidbgmessageview.h"
#include "msgpanetesthelpers.h"

#include <QTest>
#include <memory>

namespace {

using namespace kq4msgpanetest;
using kq4msgpane::cComponent;

/// A component per test on the application, with the place "MessageLogParent" offered unless
/// the test says otherwise.
class cMsgPaneComponentTest : public kq4componenttest::tPlacedComponentTest<cComponent> {
protected:
    cMsgPaneComponentTest() : tPlacedComponentTest("MessageLogParent") {}
    std::int64_t messages() { return component->nodes().policyMaxMsgNumber.value(); }
    std::int64_t indent() { return component->nodes().policyMaxIndentLevel.value(); }
    std::string lastMessage() {
        cLoggerTreeItem* const last = component->view()->lastRow();
        return last ? last->text(0).toStdString() : "<none>";
    }
};

TEST_F(cMsgPaneComponentTest, PublishesTheModelAndPlacesTheView) {
    make();
    EXPECT_TRUE(component->explicitLocal());
    EXPECT_EQ(component->model().name(), kstd::cAsciiString("q4MsgPane"));
    ASSERT_NE(component->view(), nullptr);
    EXPECT_EQ(component->view()->parentWidget(), place->widget.get());
    EXPECT_EQ(component->view()->rowCount(), 1U);
    EXPECT_EQ(place->widget->title().key(), kstd::cAsciiString("Log messages"));
    EXPECT_EQ(messages(), 50);
    EXPECT_EQ(indent(), 30);
}

TEST_F(cMsgPaneComponentTest, TheLimitRulesKeepTheLimitsApart) {
    struct cCase {
        const char* what;
        bool setMessages;
        std::int64_t value;
        std::int64_t messages, indent;
    } const cases[] = {
        {"3 messages", true, 3, 10, 5},
        {"indent 60 with 50 messages", false, 60, 65, 60},
        {"indent 2", false, 2, 50, 5},
        {"40 messages with indent 30", true, 40, 40, 30},
        {"34 messages with indent 30", true, 34, 34, 29},
    };
    make();
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        component->nodes().restoreDefaults.submit();
        if (c.setMessages)
            component->nodes().policyMaxMsgNumber = c.value;
        else
            component->nodes().policyMaxIndentLevel = c.value;
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(indent(), c.indent);
    }
}

TEST_F(cMsgPaneComponentTest, DefaultRestoresAllButTheLoopBackAndClearsTheView) {
    make();
    cMsgPaneNodes& n = component->nodes();
    n.showCount = true;
    n.loglevelDebugOn = true;
    n.msgIconsOn = false;
    n.policyMaxMsgNumber = 500;
    n.boLoopBackPIDBG = true;
    ASSERT_EQ(component->view()->columnCount(), 2);
    ASSERT_GE(component->view()->rowCount(), 1U);
    const QTreeWidgetItem* const start = component->view()->topLevelItem(0);
    ASSERT_EQ(start->text(0).toStdString(), "Start logging.");
    n.restoreDefaults.submit();
    EXPECT_FALSE(n.showCount.value());
    EXPECT_FALSE(n.loglevelDebugOn.value());
    EXPECT_TRUE(n.msgIconsOn.value());
    EXPECT_EQ(messages(), 50);
    EXPECT_EQ(indent(), 30);
    EXPECT_TRUE(n.boLoopBackPIDBG.value());
    EXPECT_TRUE(component->loopsBack());
    EXPECT_EQ(component->view()->columnCount(), 1);
    // Cleared: only what the loop-back brought in since (the debug lines of the handlers).
    for (int i = 0; i < component->view()->topLevelItemCount(); ++i) {
        const auto* row = static_cast<cLoggerTreeItem*>(component->view()->topLevelItem(i));
        EXPECT_EQ(row->record().source, kucs::cString("UI"));
        EXPECT_NE(row->record().level, cLoggerMsgFormat::llMessage) << row->text(0).toStdString();
    }
    n.boLoopBackPIDBG = false;
}

TEST_F(cMsgPaneComponentTest, WaitsForThePlaceAndRetries) {
    place->offered = false;
    make();
    EXPECT_EQ(component->view(), nullptr);
    EXPECT_EQ(place->requests, 1);
    // Handlers without a view do nothing; the limit rules run anyway.
    component->nodes().showCount = true;
    component->nodes().policyMaxMsgNumber = 3;
    EXPECT_EQ(messages(), 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return place->requests >= 3; }, 10000));
    EXPECT_EQ(component->view(), nullptr);
    place->offered = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return component->view() != nullptr; }, 10000));
    EXPECT_EQ(component->view()->parentWidget(), place->widget.get());
}

TEST_F(cMsgPaneComponentTest, TheLoopBackTurnsDebugLinesIntoRecords) {
    const kovtest::cDebugCapture capture;
    make();
    cMsgPaneNodes& n = component->nodes();
    n.loglevelDebugOn = true;
    n.boLoopBackPIDBG = true;
    ASSERT_TRUE(component->loopsBack());
    struct cCase {
        const char* text;
        cLoggerMsgFormat::eLogLevel level;
    } const cases[] = {
        {"an exception here", cLoggerMsgFormat::llError},
        {"an Exception there", cLoggerMsgFormat::llError},
        {"all\r well", cLoggerMsgFormat::llDebug},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        kpi::debugLine("/src/dir/unit.cpp", 12, c.text);
        cLoggerTreeItem* const last = component->view()->lastRow();
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->record().level, c.level);
        EXPECT_EQ(last->record().fileName, kucs::cString("/src/dir/unit.cpp"));
        EXPECT_EQ(last->record().lineNumber, 12U);
    }
    EXPECT_EQ(lastMessage(), "unit.cpp:12: all well");
    // Lines without a debug message carry no file.
    kpi::system().debugOut << "plain line\n";
    EXPECT_EQ(lastMessage(), "plain line");
    // The markers open and close a group of error records.
    const unsigned int rows = component->view()->rowCount();
    kpi::system().debugOut << kpi::cAbstractOut::indent();
    EXPECT_EQ(component->view()->indentationLevel(), 1U);
    kpi::system().debugOut << kpi::cAbstractOut::unindent();
    EXPECT_EQ(component->view()->indentationLevel(), 0U);
    EXPECT_EQ(component->view()->rowCount(), rows + 2);
    // Everything still reaches the stream that was linked before.
    EXPECT_TRUE(capture.contains("an Exception there"));
    EXPECT_TRUE(capture.contains("plain line"));
    n.boLoopBackPIDBG = false;
    EXPECT_FALSE(component->loopsBack());
    EXPECT_EQ(kpi::system().debugOut.linked(), &capture);
    kpi::debugLine("unit", 1, "after");
    EXPECT_EQ(lastMessage(), "");
}

/// A view that writes a debug line for every record it gets.
class cChattyView : public cMessageViewWidget {
public:
    using cMessageViewWidget::cMessageViewWidget;
    piVoid sltLogMessage(const kucs::cString& source, const kucs::cString& kind,
                         const kucs::cLIMessage& message, const kucs::cString& file,
                         unsigned int line, unsigned int colour) override {
        kpi::debugLine("chatty", 1, "adding a record");
        return cMessageViewWidget::sltLogMessage(source, kind, message, file, line, colour);
    }
};

TEST_F(cMsgPaneComponentTest, TheLoopBackDoesNotFeedBackWhatTheViewWrites) {
    const kovtest::cDebugCapture capture;
    cMsgPaneNodes nodes;
    nodes.loglevelDebugOn = true;
    cChattyView view(*app, nullptr, app->componentMgr(), nodes);
    const unsigned int rows = view.rowCount();
    {
        const kq4msgpane::cPIDBGMessageView loopBack(&view, kpi::system().debugOut);
        kpi::debugLine("unit", 1, "one line");
    }
    EXPECT_EQ(view.rowCount(), rows + 1);
    EXPECT_TRUE(capture.contains("adding a record"));
    EXPECT_EQ(kpi::system().debugOut.linked(), &capture);
}

} // namespace

// The message tree: the start row, groups by indentation format, the depth and row limits
// with the marks of dropped rows, the cells, the level filter, the columns and clearing.
#include "../../kov_core/debugcapture.h"
#include "../../kov_core/exceptiontext.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "msgpanetesthelpers.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QIcon>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

namespace {

using namespace kq4msgpanetest;
using cMessageViewWidgetTest = cMsgViewTest;

/// The largest size an icon offers (empty for none).
QSize iconSize(const QTreeWidgetItem* row) {
    const QList<QSize> sizes = row->icon(0).availableSizes();
    return sizes.isEmpty() ? QSize() : sizes.front();
}

TEST_F(cMessageViewWidgetTest, NewViewShowsTheStartRow) {
    makeView();
    ASSERT_EQ(view->topLevelItemCount(), 1);
    EXPECT_EQ(view->rowCount(), 1U);
    auto* const start = static_cast<cLoggerTreeItem*>(view->topLevelItem(0));
    ASSERT_EQ(start->type(), cLoggerTreeItem::cItemType);
    EXPECT_EQ(message(start), "Start logging.");
    EXPECT_EQ(start->record().source, kucs::cString("UI"));
    EXPECT_EQ(start->record().level, cLoggerMsgFormat::llMessage);
    EXPECT_EQ(start->record().runningNumber, 1U);
    EXPECT_EQ(view->lastRow(), start);
    EXPECT_EQ(view->headerItem()->text(0).toStdString(), "Messages");
    EXPECT_EQ(view->qt_metacast("cAbstractLoggerMgr"),
              static_cast<void*>(static_cast<cAbstractLoggerMgr*>(view.get())));
}

TEST_F(cMessageViewWidgetTest, RefusesLimitsThatBreakTheChecks) {
    struct cCase {
        std::int64_t messages, indent;
        const char* text;
    } const cases[] = {
        {50, 0, "ViewMaxIndentLevel must be set to at least \"1\"."},
        {32, 30,
         "MaxMsgCount must be at least three items bigger than the ViewMaxIndentLevel. "
         "But is only \"2\"."},
        {10, 20, "But is only \"-10\"."},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        nodes.policyMaxMsgNumber = c.messages;
        nodes.policyMaxIndentLevel = c.indent;
        try {
            makeView();
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_NE(kovtest::exceptionText(e).find(c.text), std::string::npos)
                << kovtest::exceptionText(e);
        }
    }
    nodes.policyMaxMsgNumber = 33;
    nodes.policyMaxIndentLevel = 30;
    EXPECT_NO_THROW(makeView());
}

TEST_F(cMessageViewWidgetTest, GroupsNestAndTheClosingRowStandsBesideTheOpeningRow) {
    for (const bool expanded : {true, false}) {
        SCOPED_TRACE(expanded);
        nodes.policyTreeExpanded = expanded;
        makeView();
        view->addColumnType(cColumnHandler::ctIndentLevel);
        log("messageIndent", "A");
        log("message", "B");
        log("messageUnindent", "C");
        log("message", "D");
        ASSERT_EQ(view->topLevelItemCount(), 3);
        QTreeWidgetItem* const s = view->topLevelItem(0);
        ASSERT_EQ(s->childCount(), 2);
        EXPECT_EQ(message(s->child(0)), "A");
        EXPECT_EQ(message(s->child(1)), "B");
        EXPECT_EQ(message(view->topLevelItem(1)), "C");
        EXPECT_EQ(message(view->topLevelItem(2)), "D");
        EXPECT_EQ(s->isExpanded(), expanded);
        std::vector<std::string> levels;
        for (const QTreeWidgetItem* row :
             {s, s->child(0), s->child(1), view->topLevelItem(1), view->topLevelItem(2)})
            levels.push_back(cell(row, cColumnHandler::ctIndentLevel));
        EXPECT_EQ(levels, (std::vector<std::string>{"0", "1", "1", "0", "0"}));
        EXPECT_EQ(view->rowCount(), 5U);
        EXPECT_EQ(view->indentationLevel(), 0U);
    }
}

TEST_F(cMessageViewWidgetTest, AnIndentBeyondTheLimitStaysBesideTheDeepestRowWithTheWideIcon) {
    nodes.policyMaxIndentLevel = 5;
    for (const bool icons : {true, false}) {
        SCOPED_TRACE(icons);
        nodes.msgIconsOn = icons;
        makeView();
        for (int i = 1; i <= 6; ++i)
            log("messageIndent", "I" + std::to_string(i));
        QTreeWidgetItem* fifth = view->topLevelItem(0);
        for (int depth = 0; depth < 5; ++depth) {
            ASSERT_GE(fifth->childCount(), 1) << depth;
            fifth = fifth->child(0);
        }
        EXPECT_EQ(message(fifth), "I5");
        ASSERT_EQ(fifth->parent()->childCount(), 2);
        auto* const sixth = static_cast<cLoggerTreeItem*>(fifth->parent()->child(1));
        EXPECT_EQ(message(sixth), "I6");
        EXPECT_EQ(sixth->record().indentationLevel, 6U);
        EXPECT_EQ(fifth->childCount(), 0);
        // Wide while icons are on; the separate mark while they are off; others plain.
        EXPECT_EQ(iconSize(sixth), icons ? QSize(44, 22) : QSize(22, 22));
        EXPECT_EQ(iconSize(fifth), icons ? QSize(22, 22) : QSize());
        EXPECT_NE(sixth->icon(0).cacheKey(), fifth->icon(0).cacheKey());
    }
}

TEST_F(cMessageViewWidgetTest, TheRowOverTheLimitDropsTheOldestAndMarksTheNewFirstRow) {
    nodes.policyMaxMsgNumber = 10;
    nodes.policyMaxIndentLevel = 5;
    makeView();
    for (int i = 2; i <= 10; ++i)
        log("message", "M" + std::to_string(i));
    EXPECT_EQ(view->rowCount(), 10U);
    EXPECT_EQ(message(view->topLevelItem(0)), "Start logging.");
    log("message", "M11");
    EXPECT_EQ(view->rowCount(), 10U);
    ASSERT_EQ(view->topLevelItemCount(), 10);
    EXPECT_EQ(message(view->topLevelItem(0)), "\" ... \"");
    EXPECT_EQ(message(view->topLevelItem(1)), "M3");
    EXPECT_EQ(message(view->topLevelItem(9)), "M11");
}

TEST_F(cMessageViewWidgetTest, TrimmingInsideAGroupTakesItsFirstRowsAndMarksTheNextOne) {
    nodes.policyMaxMsgNumber = 10;
    nodes.policyMaxIndentLevel = 5;
    makeView();
    log("messageIndent", "A");
    for (const char* text : {"B", "C", "D", "E", "F", "G", "H", "I"})
        log("message", text);
    EXPECT_EQ(view->rowCount(), 10U);
    log("message", "J"); // the start row's first child goes, not the start row
    QTreeWidgetItem* const s = view->topLevelItem(0);
    EXPECT_EQ(message(s), "Start logging.");
    ASSERT_EQ(s->childCount(), 9);
    EXPECT_EQ(message(s->child(0)), "\" ... \"");
    EXPECT_EQ(message(s->child(1)), "C");
    EXPECT_EQ(view->rowCount(), 10U);
}

TEST_F(cMessageViewWidgetTest, TrimmingAwayTheLastRowPlacesTheNextRecordAfterTheBottomRow) {
    makeView();
    // A chain twenty groups deep, then limits far below it: the trimming of the next
    // records takes the chain's bottom, where the last row stands.
    for (int i = 1; i <= 20; ++i)
        log("messageIndent", "A" + std::to_string(i));
    nodes.policyMaxIndentLevel = 5;
    nodes.policyMaxMsgNumber = 10;
    log("messageIndent", "N");
    EXPECT_EQ(view->rowCount(), 10U);
    cLoggerTreeItem* const bottom = view->lastRow();
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(message(bottom), "A9");
    EXPECT_EQ(bottom->childCount(), 0);
    log("message", "X");
    ASSERT_NE(view->lastRow(), nullptr);
    EXPECT_EQ(message(view->lastRow()), "X");
    ASSERT_NE(view->lastRow()->parent(), nullptr);
    EXPECT_EQ(message(view->lastRow()->parent()), "A8");
    EXPECT_EQ(view->rowCount(), 10U);
    view->showLastRow();
    EXPECT_EQ(view->currentItem(), view->lastRow());
}

TEST_F(cMessageViewWidgetTest, ColumnsShowTheRecordsFields) {
    makeView();
    for (const auto type :
         {cColumnHandler::ctTimestamp, cColumnHandler::ctTargetTimestamp,
          cColumnHandler::ctLineNumber, cColumnHandler::ctFile, cColumnHandler::ctCount,
          cColumnHandler::ctLogSource, cColumnHandler::ctLogLevel})
        view->addColumnType(type);
    view->sltLogMessage(kucs::cString(u"s\u00e9rvice"), kucs::cString("warning"),
                        kucs::cLIMessage() << "$KTR$careful", kucs::cString(u"d\u00fcr/x.cpp"), 42,
                        0xff0000);
    const QTreeWidgetItem* const row = view->topLevelItem(1);
    struct cCase {
        cColumnHandler::eColumnType type;
        const char* text;
    } const cases[] = {
        {cColumnHandler::ctMessage, "careful"},
        {cColumnHandler::ctTimestamp, "13:14:15 UTC"},
        {cColumnHandler::ctTargetTimestamp, "00:00:00 UTC"},
        {cColumnHandler::ctLineNumber, "42"},
        {cColumnHandler::ctFile, "d?r/x.cpp"},
        {cColumnHandler::ctCount, "2"},
        {cColumnHandler::ctLogSource, "s?rvice"},
        {cColumnHandler::ctLogLevel, "Warning"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cell(row, c.type), c.text);
    }
    // The start row got its cells anew too; the target time is midnight everywhere.
    EXPECT_EQ(cell(view->topLevelItem(0), cColumnHandler::ctTargetTimestamp), "00:00:00 UTC");
    EXPECT_EQ(cell(view->topLevelItem(0), cColumnHandler::ctCount), "1");
    QStringList header;
    for (int c = 0; c < view->columnCount(); ++c)
        header << view->headerItem()->text(c);
    EXPECT_EQ(header.join('|').toStdString(),
              "Messages|Timestamp|VORTA Timestamp|Line number|File|Count|Log Source|Log Level");
    EXPECT_EQ(view->header()->sectionResizeMode(0), QHeaderView::Interactive);
}

TEST_F(cMessageViewWidgetTest, ALongMessageIsCutInItsCellWhileTheRecordKeepsItAll) {
    makeView();
    constexpr unsigned int cLength = 3u << 20;
    kucs::cString big;
    (void)big.appendElements(cLength, 'x');
    view->sltLogMessage(kucs::cString("test"), kucs::cString("message"),
                        kucs::cLIMessage() << "$KTR$Got %text%" << big, kucs::cString(), 0, 0);
    auto* const row = static_cast<cLoggerTreeItem*>(view->topLevelItem(1));
    const QString shown = QStringLiteral("Got ") +
                          QString(cDisplayTextLimit - 4, QChar('x')) + QChar(0x2026);
    EXPECT_EQ(row->text(0).size(), shown.size());
    EXPECT_TRUE(row->text(0) == shown);
    EXPECT_EQ(app->liLocale().translate(row->record().message).length(), cLength + 4);
    // A refresh fills the cell anew from the record.
    view->refresh();
    EXPECT_TRUE(row->text(0) == shown);
    view->resizeColumnToContents(0);
    EXPECT_GT(view->columnWidth(0), 0);
}

TEST_F(cMessageViewWidgetTest, ColumnProblemsBecomeDevelErrorRows) {
    nodes.loglevelDevelErrorOn = true;
    makeView();
    view->addColumnType(cColumnHandler::ctCount);
    struct cCase {
        const char* what;
        void (*act)(cMessageViewWidget&);
        const char* text;
    } const cases[] = {
        {"remove the message column",
         [](cMessageViewWidget& v) { v.removeColumnType(cColumnHandler::ctMessage); },
         "cColumnHandler Error: Can not removeColumn Type \"Messages\" ."},
        {"remove a column not shown",
         [](cMessageViewWidget& v) { v.removeColumnType(cColumnHandler::ctFile); },
         "cColumnHandler Error: Can not removeColumn Type \"File\" ."},
        {"add a shown column",
         [](cMessageViewWidget& v) { v.addColumnType(cColumnHandler::ctCount); },
         "cColumnHandler Error: Column Type \"Count\" already added."},
        {"switch the message column",
         [](cMessageViewWidget& v) { v.switchColumn(cColumnHandler::ctMessage); },
         "No column ctrl found for \"Messages\". "},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned int rows = view->rowCount();
        c.act(*view);
        EXPECT_EQ(view->rowCount(), rows + 1);
        ASSERT_NE(view->lastRow(), nullptr);
        EXPECT_EQ(view->lastRow()->record().level, cLoggerMsgFormat::llDevelError);
        EXPECT_EQ(message(view->lastRow()), c.text);
        EXPECT_FALSE(view->lastRow()->isHidden());
        EXPECT_EQ(view->columnCount(), 2);
    }
}

TEST_F(cMessageViewWidgetTest, SwitchingAColumnFollowsItsNode) {
    makeView();
    log("message", "x");
    nodes.showLineNumber = true;
    view->switchColumn(cColumnHandler::ctLineNumber);
    nodes.showCount = true;
    view->switchColumn(cColumnHandler::ctCount);
    EXPECT_EQ(view->columnCount(), 3);
    EXPECT_EQ(cell(view->topLevelItem(1), cColumnHandler::ctCount), "2");
    // A middle column goes: the columns behind it move up in every row.
    nodes.showLineNumber = false;
    view->switchColumn(cColumnHandler::ctLineNumber);
    EXPECT_EQ(view->columnCount(), 2);
    EXPECT_EQ(view->headerItem()->text(1).toStdString(), "Count");
    EXPECT_EQ(view->topLevelItem(1)->text(1).toStdString(), "2");
    EXPECT_EQ(view->rowCount(), 2U);
}

TEST_F(cMessageViewWidgetTest, LevelNodesHideRowsAtTheNextRefresh) {
    nodes.loglevelDebugOn = true;
    nodes.loglevelDevelErrorOn = true;
    makeView();
    log("debug", "d");
    log("develError", "e");
    log("warning", "w");
    nodes.loglevelDevelErrorOn = false;
    nodes.loglevelWarningOn = false;
    view->refresh();
    EXPECT_FALSE(view->topLevelItem(1)->isHidden());
    EXPECT_TRUE(view->topLevelItem(2)->isHidden());
    EXPECT_TRUE(view->topLevelItem(3)->isHidden());
    nodes.loglevelWarningOn = true;
    view->refresh();
    EXPECT_FALSE(view->topLevelItem(3)->isHidden());
}

TEST_F(cMessageViewWidgetTest, RecordsOfHiddenLevelsDoNotPushShownRowsOut) {
    nodes.policyMaxMsgNumber = 10;
    nodes.policyMaxIndentLevel = 5;
    makeView();
    for (const char* text : {"M1", "M2", "M3"})
        log("message", text);
    for (int i = 0; i < 200; ++i)
        log(i % 2 == 0 ? "debug" : "develError", "page " + std::to_string(i));
    ASSERT_EQ(view->topLevelItemCount(), 4);
    EXPECT_EQ(message(view->topLevelItem(0)), "Start logging.");
    EXPECT_EQ(message(view->topLevelItem(1)), "M1");
    EXPECT_EQ(message(view->topLevelItem(3)), "M3");
    // The level switched on: its records are kept and shown from now on.
    nodes.loglevelDebugOn = true;
    log("debug", "seen");
    EXPECT_EQ(message(view->lastRow()), "seen");
    EXPECT_FALSE(view->lastRow()->isHidden());
}

TEST_F(cMessageViewWidgetTest, RefreshSkipsRowsItDidNotMake) {
    nodes.loglevelDevelErrorOn = true;
    makeView();
    log("messageIndent", "A");
    view->topLevelItem(0)->addChild(new QTreeWidgetItem(QStringList{"foreign"}));
    view->refresh();
    ASSERT_NE(view->lastRow(), nullptr);
    EXPECT_EQ(message(view->lastRow()), "Unknown tree item inside cMessageViewWidget object.");
    EXPECT_EQ(view->topLevelItem(0)->child(1)->text(0).toStdString(), "foreign");
}

TEST_F(cMessageViewWidgetTest, AnUnknownKindThrowsAndAddsNothing) {
    makeView();
    EXPECT_THROW(log("nonsense", "x"), kstd::cRuntimeException);
    EXPECT_EQ(view->rowCount(), 1U);
    EXPECT_EQ(view->topLevelItemCount(), 1);
}

TEST_F(cMessageViewWidgetTest, ClearStartsTheNumberingAgain) {
    makeView();
    view->addColumnType(cColumnHandler::ctCount);
    log("messageIndent", "a");
    log("message", "b");
    view->clearView();
    EXPECT_EQ(view->rowCount(), 0U);
    EXPECT_EQ(view->lastRow(), nullptr);
    log("message", "c");
    ASSERT_EQ(view->topLevelItemCount(), 1);
    EXPECT_EQ(cell(view->topLevelItem(0), cColumnHandler::ctCount), "1");
    EXPECT_EQ(view->indentationLevel(), 0U);
}

TEST_F(cMessageViewWidgetTest, TheLastRowBecomesCurrentOncePerPassOfTheEventLoop) {
    makeView();
    log("message", "a");
    log("message", "b");
    EXPECT_NE(view->currentItem(), view->lastRow());
    QCoreApplication::processEvents();
    EXPECT_EQ(view->currentItem(), view->lastRow());
}

TEST_F(cMessageViewWidgetTest, TheViewFollowsNewRowsAtItsEndAndStaysWhereTheUserScrolledUp) {
    nodes.policyMaxMsgNumber = 1000;
    nodes.loglevelDebugOn = false; // hidden rows at the end must not stop the view from following
    makeView();
    view->resize(400, 150);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    const QScrollBar* const bar = view->verticalScrollBar();
    const auto logRows = [this](int count) {
        for (int i = 0; i < count; ++i) {
            log("message", "line " + std::to_string(i));
            log("debug", "hidden " + std::to_string(i));
        }
        QCoreApplication::processEvents();
    };
    logRows(30);
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "at the end: follows";
    // The user goes to the first row: new rows leave the view there.
    QTest::keyClick(view.get(), Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(bar->value(), 0);
    QTreeWidgetItem* const first = view->currentItem();
    logRows(10);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(view->currentItem(), first);
    EXPECT_LT(bar->value(), bar->maximum());
    // Back at the end: it follows again.
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(bar->value(), bar->maximum());
    const int before = bar->maximum();
    logRows(10);
    EXPECT_GT(bar->maximum(), before);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(cMessageViewWidgetTest, ClicksAreTracedOnly) {
    makeView();
    const kovtest::cDebugCapture capture;
    Q_EMIT view->itemClicked(view->topLevelItem(0), 0);
    Q_EMIT view->itemDoubleClicked(view->topLevelItem(0), 0);
    EXPECT_TRUE(
        capture.contains("cMessageViewWidget::uiItemSingleClicked(QTreeWidgetItem* p, int)"));
    EXPECT_TRUE(capture.contains("cMessageViewWidget::uiItemDoubleClicked"));
    EXPECT_EQ(view->rowCount(), 1U);
}

/// Keeps the texts of the exceptions the application reports.
class cReported : public krmi::cConnectable {
public:
    explicit cReported(cKQ4Application& app) {
        app.sigException.connect(krmi::slotCall(*this, &cReported::sltException), 1);
    }
    piVoid sltException(const kstd::cAbstractException& e) {
        texts.push_back(kovtest::exceptionText(e));
        return {};
    }
    std::vector<std::string> texts;
};

TEST_F(cMessageViewWidgetTest, AContextMenuWithoutItsFormIsReportedToTheApplication) {
    makeView();
    const cReported reported(*app);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            view->viewport()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(view->viewport(), &event);
    ASSERT_EQ(reported.texts.size(), 1U);
    EXPECT_NE(reported.texts[0].find("mnuLogMessagesProperties.xui"), std::string::npos)
        << reported.texts[0];
}

} // namespace

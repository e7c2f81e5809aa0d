// Helpers of the message view tests: a view on the real application of each test with nodes
// of its own, records logged into it, and the rows read back.
#pragma once

#include "../../kovqt4app/apptesthelpers.h"
#include "kovqt4components/src/qmod_q4msgpane/cmessageviewwidget.h"
#include "kovqt4components/src/qmod_q4msgpane/cmsgpanenodes.h"

#include <QTreeWidgetItem>
#include <memory>
#include <string>

namespace kq4msgpanetest {

using kq4msgpane::cColumnHandler;
using kq4msgpane::cLoggerTreeItem;
using kq4msgpane::cMessageViewWidget;
using kq4msgpane::cMsgPaneNodes;

/// The clock of the tests: 13:14:15 UTC on the first day.
inline kstd::cTime fixedClock() { return kstd::cTime(13, 14, 15, 0); }

/// A fresh application per test and a view of nodes that the test sets before makeView.
class cMsgViewTest : public kq4apptest::cAppTest {
protected:
    void TearDown() override {
        view.reset();
        cAppTest::TearDown();
    }

    /// The view on the nodes as they are now, on the test clock.
    cMessageViewWidget& makeView() {
        view = std::make_unique<cMessageViewWidget>(*app, nullptr, app->componentMgr(), nodes);
        view->setClock(&fixedClock);
        return *view;
    }

    /// Logs text (an untranslated key) of kind from "test".
    void log(const char* kind, const std::string& text) {
        view->sltLogMessage(kucs::cString("test"), kucs::cString(kind),
                            kucs::cLIMessage() << ("$KTR$" + text).c_str(), kucs::cString(), 0, 0);
    }

    /// The text of the column of type in row.
    std::string cell(const QTreeWidgetItem* row, cColumnHandler::eColumnType type) const {
        const int column = view->columns().columnOf(type);
        return column < 0 ? "<no column>" : row->text(column).toStdString();
    }
    std::string message(const QTreeWidgetItem* row) const {
        return cell(row, cColumnHandler::ctMessage);
    }

    cMsgPaneNodes nodes;
    std::unique_ptr<cMessageViewWidget> view;
};

} // namespace kq4msgpanetest

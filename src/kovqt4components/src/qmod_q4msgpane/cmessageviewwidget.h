// cMessageViewWidget: the Qt tree in which the message view shows log records, one row per
// record, indented groups as nested rows, with limits on depth and row count.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/ctime.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4components/src/qmod_q4msgpane/ccolumnhandler.h"
#include "kovqt4components/src/qmod_q4msgpane/cloggeritem.h"
#include "kovqt4components/src/qmod_q4msgpane/cmsgpanenodes.h"
#include "lib_logger/cabstractloggermgr.h"
#include "lib_logger/cloggermsgformat.h"

#include <QIcon>
#include <QTreeWidget>
#include <array>

class QContextMenuEvent;
class cKQ4Application;

Q_DECLARE_INTERFACE(cAbstractLoggerMgr, "cAbstractLoggerMgr")

namespace kcs {
class cAbstractComponent;
class cModuleMgr;
} // namespace kcs

namespace kq4msgpane {

/// A consumer of "Logger-Interface". Borrows the application and the component's nodes
/// (which outlive it); owns its rows (through Qt), the column handler, the kind table and
/// the level images. Invariants: the row count is the number of rows at all depths; the
/// last row is null or a row of the tree. A record costs O(columns + depth of the oldest
/// row) whatever the limits: trimming takes rows from the front only. Making the last row
/// current and scrolling to it happens once per pass of the event loop, however many
/// records arrived. Main thread only.
class cMessageViewWidget : public QTreeWidget, public cAbstractLoggerMgr {
    Q_OBJECT
    Q_INTERFACES(cAbstractLoggerMgr)

public:
    /// The clock of the arrival times (UTC).
    using tClock = kstd::cTime (*)();

    /// Checks the limits (an indent limit of 0: "$KTR$cMessageViewWidget Error:
    /// ViewMaxIndentLevel must be set to at least \"1\"."; a message limit below the indent
    /// limit + 3: "...MaxMsgCount must be at least three items bigger than the
    /// ViewMaxIndentLevel. But is only \"%diff%\".", both kstd::cRuntimeException), then
    /// logs "Start logging." from "UI" as its first row.
    cMessageViewWidget(cKQ4Application& app, QWidget* parent, kcs::cModuleMgr& mgr,
                       cMsgPaneNodes& nodes);
    cMessageViewWidget(const cMessageViewWidget&) = delete;
    cMessageViewWidget& operator=(const cMessageViewWidget&) = delete;
    ~cMessageViewWidget() override;

    /// One record; colorRGB is not used. A kind not in the kind table throws the table's
    /// kstd::cRuntimeException and adds nothing. A plain record of a level that is switched
    /// off adds nothing either, so hidden records never push shown rows out.
    piVoid sltLogMessage(const kucs::cString& sLogSource, const kucs::cString& rsModelNode,
                         const kucs::cLIMessage& rliMsg, const kucs::cString& rsFilename,
                         unsigned int iLineNumber, unsigned int colorRGB) override;

    /// Removes every row; the next record is numbered 1 and starts at depth 0.
    void clearView();
    /// Fills every row's cells again and applies the level filter and the expansion policy.
    /// Cost: O(rows × columns).
    void refresh();
    /// Shows or hides the column of type as its node says; problems become develError rows.
    void switchColumn(cColumnHandler::eColumnType type);
    /// Appends the column of type, then header and cells anew; a shown type becomes a
    /// develError row instead.
    void addColumnType(cColumnHandler::eColumnType type);
    /// Takes the column of type out, then header and cells anew; the message column and a
    /// type not shown become a develError row instead.
    void removeColumnType(cColumnHandler::eColumnType type);
    /// Sets the header texts in the application's language.
    void rebuildHeader();

    /// Replaces the clock (tests set it).
    void setClock(tClock clock) noexcept { mClock = clock; }
    [[nodiscard]] unsigned int rowCount() const noexcept { return mRowCount; }
    [[nodiscard]] unsigned int indentationLevel() const noexcept { return mIndentationLevel; }
    /// The row added last, or null.
    [[nodiscard]] cLoggerTreeItem* lastRow() const noexcept { return mpLast; }
    [[nodiscard]] const cColumnHandler& columns() const noexcept { return mColumns; }
    /// Makes the last row current and scrolls to the end now (what the event loop does once
    /// after records arrived while the view was at its end).
    void showLastRow();
    /// Whether the view shows its last rows (no rows scrolled below it).
    [[nodiscard]] bool isAtEnd() const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private Q_SLOTS:
    void uiItemDoubleClicked(QTreeWidgetItem* item, int column);
    void uiItemSingleClicked(QTreeWidgetItem* item, int column);

private:
    [[nodiscard]] std::int64_t maxMessages() const;
    [[nodiscard]] std::int64_t maxIndent() const;
    /// depth limit of the icon rule: 0 for top-level rows, the indent limit otherwise.
    void fillCells(cLoggerTreeItem& row, std::int64_t depthLimit);
    void fillMessageCell(cLoggerTreeItem& row, int column, std::int64_t depthLimit);
    void applyLevelFilter(cLoggerTreeItem& row);
    void addTopLevel(const cLoggerItem& record);
    void addChild(QTreeWidgetItem* parent, cLoggerItem& record);
    void insertPlain(cLoggerItem& record);
    void insertIndent(cLoggerItem& record);
    void insertUnindent(cLoggerItem& record);
    void removeOldest();
    void markRow(QTreeWidgetItem* row);
    /// After the last row went: the bottom row of the tree, or null.
    [[nodiscard]] cLoggerTreeItem* bottomRow() const;
    void refreshRow(cLoggerTreeItem& row, bool topLevel);
    /// A develError record from "UI" into this view.
    void develError(const kucs::cLIMessage& message);
    void scheduleShowLastRow();
    /// message through the application's locale, cut to the display length (qstrDisplay).
    [[nodiscard]] QString translated(const kucs::cLIMessage& message) const;

    cKQ4Application& mApp;
    cMsgPaneNodes& mNodes;
    cLoggerTreeItem* mpLast = nullptr;
    unsigned int mIndentationLevel = 0;
    unsigned int mRowCount = 0;
    cColumnHandler mColumns;
    /// The show node of each column type; null where there is none.
    std::array<kmva::tGenericNode<bool, kmva::cBasicModelProperties>*, cColumnHandler::cTypeCount>
        mColumnNodes{};
    /// The filter node of each level 0 to 5.
    std::array<kmva::tGenericNode<bool, kmva::cBasicModelProperties>*, 6> mLevelNodes{};
    cLoggerMsgFormat mKinds;
    std::array<QIcon, 6> mLevelIcons;
    std::array<QIcon, 7> mWideIcons;
    QIcon mDeepMark;
    tClock mClock;
    bool mShowPending = false;
    /// Whether the pending show follows the new rows: the view was at its end when the
    /// first of them came.
    bool mFollow = true;
    /// While a refresh walks the tree: where its develError records wait until it is done.
    kstd::tVector<kucs::cLIMessage>* mpDeferred = nullptr;
};

} // namespace kq4msgpane

// The message tree: inserting records by their indentation format, trimming the oldest rows,
// the cells, icons, level filter and columns.
#include "kovqt4components/src/qmod_q4msgpane/cmessageviewwidget.h"

#include "kov_core/pi/debugline.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cdatetime.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/qmod_q4msgpane/cmsglevelicons.h"
#include "kovqt4components/src/qmod_q4msgpane/cmsgpaneexceptions.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <vector>

namespace kq4msgpane {

namespace {

/// The form the context menu runs.
constexpr const char* cPropertiesForm = "logMessageView/mnuLogMessagesProperties.xui";

QIcon iconOf(const unsigned char* data, unsigned int size) {
    QPixmap pixmap;
    pixmap.loadFromData(data, size, "PNG");
    return QIcon(pixmap);
}

/// "HH:MM:SS UTC" of an instant.
QString utcText(const kstd::cDateTime& time) {
    return QString::fromLatin1(time.formatString("HH:MM:SS").c_str()) + QStringLiteral(" UTC");
}

QString asciiText(const kucs::cString& text) {
    return QString::fromLatin1(text.ascii('?').c_str());
}

kstd::cTime systemClock() { return kstd::cTime(); }

} // namespace

cMessageViewWidget::cMessageViewWidget(cKQ4Application& app, QWidget* parent,
                                       kcs::cModuleMgr& /*mgr*/, cMsgPaneNodes& nodes)
    : QTreeWidget(parent), mApp(app), mNodes(nodes), mClock(&systemClock) {
    const std::int64_t indentLimit = maxIndent();
    if (indentLimit == 0)
        cMsgPaneExceptions::throwIndentLimitZero();
    if (maxMessages() < indentLimit + 3)
        cMsgPaneExceptions::throwMessageLimitTooSmall(maxMessages() - indentLimit);
    QObject::connect(this, &QTreeWidget::itemDoubleClicked, this,
                     &cMessageViewWidget::uiItemDoubleClicked);
    QObject::connect(this, &QTreeWidget::itemClicked, this,
                     &cMessageViewWidget::uiItemSingleClicked);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room for the wide images of deep rows; the others stand in it.
    setIconSize(QSize(44, 22));

    mColumnNodes[cColumnHandler::ctLogLevel] = &nodes.showLoglevel;
    mColumnNodes[cColumnHandler::ctTimestamp] = &nodes.showTimestamp;
    mColumnNodes[cColumnHandler::ctTargetTimestamp] = &nodes.showTargetTimestamp;
    mColumnNodes[cColumnHandler::ctLineNumber] = &nodes.showLineNumber;
    mColumnNodes[cColumnHandler::ctFile] = &nodes.showFilename;
    mColumnNodes[cColumnHandler::ctCount] = &nodes.showCount;
    mColumnNodes[cColumnHandler::ctIndentLevel] = &nodes.showIndentLevel;
    mColumnNodes[cColumnHandler::ctLogSource] = &nodes.showLogSource;
    mLevelNodes[cLoggerMsgFormat::llDebug] = &nodes.loglevelDebugOn;
    mLevelNodes[cLoggerMsgFormat::llDevelError] = &nodes.loglevelDevelErrorOn;
    mLevelNodes[cLoggerMsgFormat::llMessage] = &nodes.loglevelMessageOn;
    mLevelNodes[cLoggerMsgFormat::llWarning] = &nodes.loglevelWarningOn;
    mLevelNodes[cLoggerMsgFormat::llError] = &nodes.loglevelErrorOn;
    mLevelNodes[cLoggerMsgFormat::llNone] = &nodes.loglevelInvisibleOn;
    for (unsigned int i = 0; i < mLevelIcons.size(); ++i)
        mLevelIcons[i] = iconOf(cLevelPngs[i], cLevelPngSizes[i]);
    for (unsigned int i = 0; i < mWideIcons.size(); ++i)
        mWideIcons[i] = iconOf(cWidePngs[i], cWidePngSizes[i]);
    mDeepMark = iconOf(cDeepMarkPng, cDeepMarkPngSize);

    rebuildHeader();
    sltLogMessage(kucs::cString("UI"), kucs::cString("message"),
                  kucs::cLIMessage() << "$KTR$Start logging.", kucs::cString(), 0, 0);
    setMinimumHeight(40);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

cMessageViewWidget::~cMessageViewWidget() {
    mColumnNodes.fill(nullptr);
    mLevelNodes.fill(nullptr);
}

std::int64_t cMessageViewWidget::maxMessages() const { return mNodes.policyMaxMsgNumber.value(); }

std::int64_t cMessageViewWidget::maxIndent() const { return mNodes.policyMaxIndentLevel.value(); }

QString cMessageViewWidget::translated(const kucs::cLIMessage& message) const {
    // The record keeps the whole message; the cell shows its start.
    return qstrDisplay(mApp.liLocale().translate(message));
}

piVoid cMessageViewWidget::sltLogMessage(const kucs::cString& sLogSource,
                                         const kucs::cString& rsModelNode,
                                         const kucs::cLIMessage& rliMsg,
                                         const kucs::cString& rsFilename, unsigned int iLineNumber,
                                         unsigned int /*colorRGB*/) {
    cLoggerMsgFormat::eLogLevel level = cLoggerMsgFormat::llMessage;
    cLoggerMsgFormat::eLogMessageFormat format = cLoggerMsgFormat::lfPlain;
    mKinds.getLLevelAndLFormat(rsModelNode, level, format);
    // A plain record of a level the view hides is not kept: it would take the place of a
    // shown row under the row limit. Group records stay, they shape the tree.
    if (format == cLoggerMsgFormat::lfPlain && level < mLevelNodes.size() && mLevelNodes[level] &&
        !mLevelNodes[level]->value())
        return {};
    cLoggerItem record;
    record.message = rliMsg;
    record.level = level;
    record.arrivalTime = kstd::cDateTime(mClock(), kstd::cDateTime::Utc);
    record.lineNumber = iLineNumber;
    record.fileName = rsFilename;
    record.source = sLogSource;
    record.runningNumber = mpLast ? mpLast->record().runningNumber + 1 : 1;
    switch (format) {
    case cLoggerMsgFormat::lfPlain:
        insertPlain(record);
        break;
    case cLoggerMsgFormat::lfIndent:
        insertIndent(record);
        break;
    case cLoggerMsgFormat::lfUnindent:
        insertUnindent(record);
        break;
    default:
        addTopLevel(record);
        break;
    }
    ++mRowCount;
    const std::int64_t limit = maxMessages();
    while (static_cast<std::int64_t>(mRowCount) > limit && topLevelItemCount() > 0)
        removeOldest();
    scheduleShowLastRow();
    return {};
}

void cMessageViewWidget::insertPlain(cLoggerItem& record) {
    if (!mpLast)
        addTopLevel(record);
    else
        addChild(mpLast->parent(), record);
}

void cMessageViewWidget::insertIndent(cLoggerItem& record) {
    ++mIndentationLevel;
    if (!mpLast)
        addTopLevel(record);
    else if (mIndentationLevel > maxIndent())
        insertPlain(record); // the tree gets no deeper
    else
        addChild(mpLast, record);
}

void cMessageViewWidget::insertUnindent(cLoggerItem& record) {
    if (mIndentationLevel > 0)
        --mIndentationLevel;
    if (mIndentationLevel >= maxIndent()) {
        insertPlain(record);
        return;
    }
    if (!mpLast || !mpLast->parent()) {
        addTopLevel(record);
        return;
    }
    QTreeWidgetItem* const group = mpLast->parent();
    group->setExpanded(mNodes.policyTreeExpanded.value());
    // The closing row stands beside the group's opening row.
    if (QTreeWidgetItem* const above = group->parent())
        addChild(above, record);
    else
        addTopLevel(record);
}

void cMessageViewWidget::addTopLevel(const cLoggerItem& record) {
    auto* const row = new cLoggerTreeItem(record);
    fillCells(*row, 0);
    addTopLevelItem(row);
    mpLast = row;
    applyLevelFilter(*row);
}

void cMessageViewWidget::addChild(QTreeWidgetItem* parent, cLoggerItem& record) {
    if (!parent) {
        addTopLevel(record);
        return;
    }
    record.indentationLevel = mIndentationLevel;
    auto* const row = new cLoggerTreeItem(record);
    fillCells(*row, maxIndent());
    parent->addChild(row);
    mpLast = row;
    applyLevelFilter(*row);
}

void cMessageViewWidget::removeOldest() {
    QTreeWidgetItem* const first = topLevelItem(0);
    if (!first)
        return;
    bool lastGone = false;
    if (first->childCount() == 0) {
        lastGone = first == mpLast;
        delete first;
        --mRowCount;
        if (topLevelItemCount() >= 3)
            markRow(topLevelItem(0));
    } else {
        QTreeWidgetItem* leaf = first;
        while (leaf->childCount() > 0)
            leaf = leaf->child(0);
        QTreeWidgetItem* const parent = leaf->parent();
        lastGone = leaf == mpLast;
        delete leaf;
        --mRowCount;
        for (QTreeWidgetItem* row = parent; row; row = row == first ? nullptr : row->parent()) {
            if (row->childCount() >= 3)
                markRow(row->child(0));
        }
    }
    // The next record goes after the row that is now at the bottom.
    if (lastGone)
        mpLast = bottomRow();
}

cLoggerTreeItem* cMessageViewWidget::bottomRow() const {
    const int count = topLevelItemCount();
    if (count == 0)
        return nullptr;
    QTreeWidgetItem* row = topLevelItem(count - 1);
    while (row->childCount() > 0)
        row = row->child(row->childCount() - 1);
    return row->type() == cLoggerTreeItem::cItemType ? static_cast<cLoggerTreeItem*>(row) : nullptr;
}

void cMessageViewWidget::markRow(QTreeWidgetItem* row) {
    if (!row || row->childCount() > 0 || row->type() != cLoggerTreeItem::cItemType)
        return;
    auto& logged = static_cast<cLoggerTreeItem&>(*row);
    logged.record().message = kucs::cLIMessage() << "$KTR$\"%as%\""
                                                 << " ... ";
    const int column = mColumns.columnOf(cColumnHandler::ctMessage);
    if (column >= 0)
        logged.setText(column, translated(logged.record().message));
}

void cMessageViewWidget::fillCells(cLoggerTreeItem& row, std::int64_t depthLimit) {
    const cLoggerItem& record = row.record();
    const unsigned int level = record.level;
    const unsigned int levelIndex = level < 5 ? level : 5u;
    for (unsigned int c = 0; c < mColumns.count(); ++c) {
        const int column = static_cast<int>(c);
        switch (mColumns.type(c)) {
        case cColumnHandler::ctUnknown:
            row.setText(column, translated(kucs::cLIMessage() << "$KTR$Unknown Column"));
            break;
        case cColumnHandler::ctMessage:
            fillMessageCell(row, column, depthLimit);
            break;
        case cColumnHandler::ctLogLevel:
            row.setText(column, translated(cLoggerMsgFormat::getLogLeveltoString(record.level)));
            break;
        case cColumnHandler::ctLogLevelIcon:
            if (record.level != cLoggerMsgFormat::llNone)
                row.setIcon(column, mLevelIcons[levelIndex]);
            break;
        case cColumnHandler::ctLogLevelTextIcon:
            row.setText(column, translated(cLoggerMsgFormat::getLogLeveltoString(record.level)));
            if (record.level != cLoggerMsgFormat::llNone)
                row.setIcon(column, mLevelIcons[levelIndex]);
            break;
        case cColumnHandler::ctTimestamp:
            row.setText(column, utcText(record.arrivalTime));
            break;
        case cColumnHandler::ctTargetTimestamp:
            row.setText(column, utcText(record.targetTime));
            break;
        case cColumnHandler::ctLineNumber:
            row.setText(column, QString::number(record.lineNumber));
            break;
        case cColumnHandler::ctFile:
            row.setText(column, asciiText(record.fileName));
            break;
        case cColumnHandler::ctCount:
            row.setText(column, QString::number(record.runningNumber));
            break;
        case cColumnHandler::ctIndentLevel:
            row.setText(column, QString::number(record.indentationLevel));
            break;
        case cColumnHandler::ctLogSource:
            row.setText(column, asciiText(record.source));
            break;
        default:
            break;
        }
    }
}

void cMessageViewWidget::fillMessageCell(cLoggerTreeItem& row, int column,
                                         std::int64_t depthLimit) {
    const cLoggerItem& record = row.record();
    row.setText(column, translated(record.message));
    const bool deep = static_cast<std::int64_t>(record.indentationLevel) > depthLimit;
    if (!mNodes.msgIconsOn.value()) {
        row.setIcon(column, deep ? mDeepMark : QIcon());
        return;
    }
    const unsigned int level = record.level;
    if (deep)
        row.setIcon(column, mWideIcons[level <= 5 ? level : 6u]);
    else if (record.level != cLoggerMsgFormat::llNone)
        row.setIcon(column, mLevelIcons[level < 5 ? level : 5u]);
    else
        row.setIcon(column, QIcon());
}

void cMessageViewWidget::applyLevelFilter(cLoggerTreeItem& row) {
    const unsigned int level = row.record().level;
    if (level >= mLevelNodes.size() || !mLevelNodes[level]) {
        kstd::cAsciiString text;
        cLoggerMsgFormat::getLogLeveltoString(row.record().level).untranslated(text);
        develError(kucs::cLIMessage()
                   << "$KTR$No Loglevel ctrl found for \"%LogLevel%\". " << text);
        return;
    }
    row.setHidden(!mLevelNodes[level]->value());
}

void cMessageViewWidget::clearView() {
    QTreeWidget::clear();
    mRowCount = 0;
    mpLast = nullptr;
    mIndentationLevel = 0;
}

void cMessageViewWidget::refresh() {
    kstd::tVector<kucs::cLIMessage> deferred;
    mpDeferred = &deferred;
    try {
        const int count = topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            QTreeWidgetItem* const row = topLevelItem(i);
            if (row->type() != cLoggerTreeItem::cItemType) {
                develError(kucs::cLIMessage()
                           << "$KTR$Unknown tree item inside cMessageViewWidget object.");
                break;
            }
            refreshRow(static_cast<cLoggerTreeItem&>(*row), true);
        }
    } catch (...) {
        mpDeferred = nullptr;
        throw;
    }
    mpDeferred = nullptr;
    // Rows added now would change the tree under the walk: they come after it.
    for (unsigned int i = 0; i < deferred.size(); ++i)
        develError(deferred[i]);
}

void cMessageViewWidget::refreshRow(cLoggerTreeItem& top, bool topLevel) {
    // Without recursion: groups can be as deep as the indent limit.
    std::vector<cLoggerTreeItem*> pending{&top};
    const std::int64_t depthLimit = maxIndent();
    const int columns = static_cast<int>(mColumns.count());
    while (!pending.empty()) {
        cLoggerTreeItem& row = *pending.back();
        pending.pop_back();
        for (int c = 0; c < columns; ++c) {
            row.setText(c, QString());
            row.setIcon(c, QIcon());
        }
        fillCells(row, depthLimit);
        applyLevelFilter(row);
        if (topLevel && &row == &top)
            row.setExpanded(mNodes.policyTreeExpanded.value());
        for (int i = row.childCount() - 1; i >= 0; --i) {
            QTreeWidgetItem* const child = row.child(i);
            if (child->type() != cLoggerTreeItem::cItemType) {
                develError(kucs::cLIMessage()
                           << "$KTR$Unknown tree item inside cMessageViewWidget object.");
                continue;
            }
            pending.push_back(static_cast<cLoggerTreeItem*>(child));
        }
    }
}

void cMessageViewWidget::switchColumn(cColumnHandler::eColumnType type) {
    auto* const node = type < mColumnNodes.size() ? mColumnNodes[type] : nullptr;
    if (!node) {
        develError(kucs::cLIMessage() << "$KTR$No column ctrl found for \"%ColumnType%\". "
                                      << cColumnHandler::columnName(type));
        return;
    }
    if (node->value())
        addColumnType(type);
    else
        removeColumnType(type);
}

void cMessageViewWidget::addColumnType(cColumnHandler::eColumnType type) {
    if (!mColumns.add(type)) {
        develError(kucs::cLIMessage()
                   << "$KTR$cColumnHandler Error: Column Type \"%ColumnType%\" already added."
                   << cColumnHandler::columnName(type));
        return;
    }
    rebuildHeader();
    refresh();
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(QHeaderView::Interactive);
}

void cMessageViewWidget::removeColumnType(cColumnHandler::eColumnType type) {
    if (!mColumns.remove(type)) {
        develError(kucs::cLIMessage()
                   << "$KTR$cColumnHandler Error: Can not removeColumn Type \"%ColumnType%\" ."
                   << cColumnHandler::columnName(type));
        return;
    }
    setHeaderItem(new QTreeWidgetItem);
    rebuildHeader();
    refresh();
}

void cMessageViewWidget::rebuildHeader() {
    if (mColumns.count() == 0)
        cMsgPaneExceptions::throwNoMessageColumn();
    QStringList labels;
    for (unsigned int c = 0; c < mColumns.count(); ++c)
        labels << translated(kucs::cLIMessage() << cColumnHandler::headerKey(mColumns.type(c)));
    setColumnCount(static_cast<int>(mColumns.count()));
    setHeaderLabels(labels);
}

void cMessageViewWidget::develError(const kucs::cLIMessage& message) {
    if (mpDeferred) {
        mpDeferred->push_back(message);
        return;
    }
    sltLogMessage(kucs::cString("UI"), kucs::cString("develError"), message, kucs::cString(), 0, 0);
}

bool cMessageViewWidget::isAtEnd() const {
    const QScrollBar* const bar = verticalScrollBar();
    return bar->value() >= bar->maximum();
}

void cMessageViewWidget::scheduleShowLastRow() {
    if (mShowPending)
        return;
    // The rows just added are not laid out yet: the bar still tells where the user was.
    mFollow = isAtEnd();
    mShowPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mShowPending = false;
            if (mFollow)
                showLastRow();
        },
        Qt::QueuedConnection);
}

void cMessageViewWidget::showLastRow() {
    if (!mpLast)
        return;
    setCurrentItem(mpLast);
    // The last row may be hidden by the level filter: the end of the view.
    scrollToBottom();
}

void cMessageViewWidget::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    try {
        mApp.kmvMgr().executeForm(kucs::cString(cPropertiesForm), mApp.liLocale(),
                                  mApp.globalKMVArgList(), nullptr, nullptr, nullptr);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cMessageViewWidget::contextMenuEvent");
    }
}

void cMessageViewWidget::uiItemDoubleClicked(QTreeWidgetItem* /*item*/, int /*column*/) {
    kpi::debugLine(__FILE_NAME__, __LINE__, "cMessageViewWidget::uiItemDoubleClicked");
}

void cMessageViewWidget::uiItemSingleClicked(QTreeWidgetItem* /*item*/, int /*column*/) {
    kpi::debugLine(__FILE_NAME__, __LINE__,
                   "cMessageViewWidget::uiItemSingleClicked(QTreeWidgetItem* p, int)");
}

} // namespace kq4msgpane

// The tree view element: a Qt tree that follows a tree-table node incrementally.
#include "kovqt4uicontrols/src/treeview/cqtreeviewelementwidget.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4uicontrols/src/treeview/cqtreeviewproperties.h"
#include "mva2/kov_mva/view/cdvform.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QStringList>
#include <algorithm>

/// The item of one row: the row's id, version and index as last shown. Leaves the element's
/// id index as it goes.
class cQTreeViewElementWidget::cMyItem : public QTreeWidgetItem {
public:
    cMyItem(QTreeWidgetItem& parent, cQTreeViewElementWidget& tree, cMyItem* parentItem,
            bool translate)
        : QTreeWidgetItem(&parent, 0), mTree(tree), mpParent(parentItem), mTranslate(translate) {}
    cMyItem(const cMyItem&) = delete;
    cMyItem& operator=(const cMyItem&) = delete;
    ~cMyItem() override {
        const auto at = mTree.mItems.find(mId);
        if (at != mTree.mItems.end() && at->second == this)
            mTree.mItems.erase(at);
    }

    cQTreeViewElementWidget& mTree;
    std::uint32_t mVersion = 0;
    std::uint32_t mId = 0;
    std::uint32_t mIndex = 0;
    /// The refresh pass that last showed a change of this row, and which kinds it showed.
    std::uint64_t mPass = 0;
    std::uint8_t mDone = 0;
    /// What each column shows of its cell: the cell's version (0: fill it again) and whether
    /// an icon or an embedded form may be there. New columns know nothing.
    struct cShownCell {
        std::uint32_t version = 0;
        bool icon = true;
        bool widget = true;
    };
    std::vector<cShownCell> mCells;
    /// The child items in order, as Qt holds them (Qt's own lookup checks sorting each time).
    std::vector<cMyItem*> mChildren;
    cMyItem* mpParent;
    bool mTranslate;
};

namespace {

/// Whether a change of this kind is the first of its row in pass; marks it shown.
bool firstInPass(std::uint64_t& rowPass, std::uint8_t& done, std::uint64_t pass,
                 cTreeViewJournal::Change change) {
    if (rowPass != pass) {
        rowPass = pass;
        done = 0;
    }
    const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned int>(change));
    if ((done & bit) != 0)
        return false;
    done |= bit;
    return true;
}

/// text as a QString: straight from its code points when all are Unicode scalar values (the
/// common case; Qt's own conversion from UCS-4 costs as much as the rest of a refill), else
/// through qstr, which treats the others as the rest of the GUI does.
QString toQString(const kucs::cString& text) {
    const unsigned int n = text.length();
    if (n == 0)
        return QString("");
    const unsigned int* const points = text.data(true);
    qsizetype units = n;
    for (unsigned int i = 0; i < n; ++i) {
        const unsigned int point = points[i];
        if (point >= 0x110000 || (point >= 0xD800 && point < 0xE000))
            return qstr(text);
        if (point >= 0x10000)
            ++units;
    }
    QString out(units, Qt::Uninitialized);
    QChar* to = out.data();
    for (unsigned int i = 0; i < n; ++i) {
        const char32_t point = points[i];
        if (point < 0x10000) {
            *to++ = QChar(static_cast<char16_t>(point));
        } else {
            *to++ = QChar(QChar::highSurrogate(point));
            *to++ = QChar(QChar::lowSurrogate(point));
        }
    }
    return out;
}

/// The untranslated text of message when its key is plain ASCII without placeholders ("%")
/// or escapes ("\\"): the key itself, so no rendering is needed. False otherwise.
bool plainText(const kucs::cLIMessage& message, QString& out) {
    const kstd::cAsciiString& key = message.key();
    const char* const text = key.c_str();
    const unsigned int n = key.length();
    for (unsigned int i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80 || c == '%' || c == '\\')
            return false;
    }
    out = QString::fromLatin1(text, static_cast<qsizetype>(n));
    return true;
}

/// An icon of pixmap for the state Off in the normal mode.
QIcon iconOf(const QPixmap& pixmap) {
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    return icon;
}

} // namespace

cQTreeViewElementWidget::cQTreeViewElementWidget(QWidget* parent, cKQ4KMVDataViewMgr& mgr,
                                                 kmva::cDVDataViewArgList& args,
                                                 kucs::cLILocale& locale,
                                                 const kio::cSearchPaths& paths,
                                                 const kmva::cQTreeViewProperties& properties)
    : QTreeWidget(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths),
      mMgr(mgr) {
    mText.setFitOnErase(false);
    createWidgetProperties(*this, properties);
    locale.sigLocaleChanged.connect(
        krmi::slotCall(*this, &cQTreeViewElementWidget::sltLanguageChanged), 1);
    connect(this, &QTreeWidget::currentItemChanged, this,
            &cQTreeViewElementWidget::uiCurrentItemChanged);
    connect(this, &QTreeWidget::itemActivated, this, &cQTreeViewElementWidget::uiItemSelected);
    bindProperty(mTranslateItems, properties.mTranslateItems);
    bindProperty(mShowHeader, properties.mShowHeader);
    bindProperty(mRootIsDecorated, properties.mRootIsDecorated);
    bindProperty(mSmoothScrolling, properties.mSmoothScrolling);
    bindProperty(mCurrentChanged, properties.mCurrentChanged);
    bindProperty(mDoubleClick, properties.mDoubleClick);
    bindProperty(mCurrentPath, properties.mCurrentPath);
    bindProperty(mCurrentColumn, properties.mCurrentColumn);
    bindProperty(mSelectedColumn, properties.mSelectedColumn);
    bindProperty(mIconWidth, properties.mIconWidth);
    bindProperty(mIconHeight, properties.mIconHeight);
    setUniformRowHeights(false);
    nodeValueChanged();
    notifyViewPropertiesChanged(nullptr);
    probe();
    if (!mpNode)
        nodeInvalid();
}

cQTreeViewElementWidget::~cQTreeViewElementWidget() {
    // The items leave the id index as they go: before the index does.
    const cKQ4SignalBlocker blocker(*this);
    mTop.clear();
    QTreeWidget::clear();
}

QString cQTreeViewElementWidget::rowPath(const QTreeWidgetItem* item) {
    const auto* row = dynamic_cast<const cMyItem*>(item);
    QString path;
    for (; row != nullptr; row = row->mpParent) {
        if (!path.isEmpty())
            path += QLatin1Char('/');
        path += QString::number(row->mIndex);
    }
    return path;
}

void cQTreeViewElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    mpNode.reset(new tTreeViewNode(node));
    mpShown = nullptr;
    mMark = 0;
    nodePropertiesChanged();
    nodeValueChanged();
    selectByCurrentPath();
}

void cQTreeViewElementWidget::nodeInvalid() {
    setHeaderHidden(true);
    {
        const cKQ4SignalBlocker blocker(*this);
        mTop.clear();
        QTreeWidget::clear();
    }
    mItems.clear();
    mHeaderVersion = 0;
    mRootVersion = 0;
    mRootId = 0;
    mpShown = nullptr;
    mMark = 0;
    mpNode.reset();
    nodePropertiesChanged();
}

void cQTreeViewElementWidget::nodePropertiesChanged() {
    bool enabled = false;
    if (mpNode && mpNode->isValid()) {
        const kmva::cBasicModelProperties& p = mpNode->basicProperties();
        enabled = p.isReadable() && p.isEnabled() && p.isWritable();
    }
    // Runs after every value change: Qt's own work only when the widget's own state differs.
    if (testAttribute(Qt::WA_ForceDisabled) == enabled)
        setEnabled(enabled);
}

void cQTreeViewElementWidget::nodeValueChanged() {
    if (!mpNode || !mpNode->isValid() || !mpNode->basicProperties().isReadable())
        return;
    refreshBlocked(false);
    nodePropertiesChanged();
}

piVoid cQTreeViewElementWidget::sltLanguageChanged() {
    refreshBlocked(true);
    return {};
}

void cQTreeViewElementWidget::refreshBlocked(bool force) {
    if (!mpNode || !mpNode->isValid() || !mpNode->basicProperties().isReadable())
        return;
    const cKQ4SignalBlocker blocker(*this);
    refresh(force);
}

void cQTreeViewElementWidget::refresh(bool force) {
    if (!mpNode)
        return;
    const cTreeView& value = mpNode->value();
    const bool translate = mTranslateItems.value();
    const cTreeView::cSingleRow& head = value.header();
    if (force || head.version() != mHeaderVersion) {
        // A header without cells keeps one column for the rows.
        setColumnCount(std::max(1, static_cast<int>(head.itemCount())));
        // Column titles are texts of the program: always in the language of the moment.
        fillItem(*headerItem(), head, true, nullptr, true);
        if (head.itemCount() == 0 || !mShowHeader.value())
            setHeaderHidden(true);
        else if (isHeaderHidden())
            setHeaderHidden(false);
        mHeaderVersion = head.version();
        header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    const cTreeView::cRow& root = value.root();
    const bool shownFromJournal = !force && refreshChanged(value, translate);
    // A row's version rises with every change below it: an unchanged root is an unchanged tree.
    if (!shownFromJournal && (force || root.version() != mRootVersion || root.id() != mRootId)) {
        syncChildren(mTop, *invisibleRootItem(), nullptr, root, force, translate);
        mRootVersion = root.version();
        mRootId = root.id();
    }
    mpShown = &value;
    mMark = value.journal().mark();
    const auto current = mItems.find(value.current().id());
    QTreeWidgetItem* const item = current != mItems.end() ? current->second : nullptr;
    // Nothing current and nothing selected: making nothing current would change nothing.
    if (item != nullptr || currentItem() != nullptr || selectionModel()->hasSelection())
        setCurrentItem(item);
}

void cQTreeViewElementWidget::syncChildren(std::vector<cMyItem*>& children, QTreeWidgetItem& item,
                                           cMyItem* parent, const cTreeView::cRow& row, bool force,
                                           bool translate) {
    const std::size_t rows = row.childCount();
    // Rows beyond the new count go with their items, the last first.
    while (children.size() > rows) {
        children.pop_back();
        delete item.takeChild(item.childCount() - 1);
    }
    for (std::size_t i = 0; i < children.size(); ++i)
        updateItem(*children[i], row.child(static_cast<unsigned int>(i)), force, translate);
    appendItems(children, item, parent, row, translate);
}

void cQTreeViewElementWidget::appendItems(std::vector<cMyItem*>& children, QTreeWidgetItem& item,
                                          cMyItem* parent, const cTreeView::cRow& row,
                                          bool translate) {
    // A new item has no id yet: updateItem fills it and everything below it.
    while (children.size() < row.childCount()) {
        auto* const child = new cMyItem(item, *this, parent, translate);
        children.push_back(child);
        updateItem(*child, row.child(static_cast<unsigned int>(children.size() - 1)), false,
                   translate);
        child->setExpanded(true);
    }
}

bool cQTreeViewElementWidget::refreshChanged(const cTreeView& value, bool translate) {
    const cTreeView::cRow& root = value.root();
    mChanges.clear();
    if (mpShown != &value || root.id() != mRootId || !value.journal().since(mMark, mChanges))
        return false;
    // A version raised past the journal (nothing recorded) is caught by the comparison.
    if (mChanges.empty())
        return root.version() == mRootVersion;
    ++mPass;
    mLocated.clear();
    bool moved = false;
    for (const cTreeViewJournal::cEntry& change : mChanges)
        moved = showChange(value, change, translate) || moved;
    // Only now is every item in step below itself, as its version will say. Without items
    // made, deleted or given other rows, each is still where it was found.
    if (moved) {
        for (const cTreeViewJournal::cEntry& change : mChanges) {
            const cTreeView::cRow* row = nullptr;
            if (cMyItem* const item = locate(value, change.id, row))
                takeVersions(*item, *row);
        }
    } else {
        for (const auto& [item, row] : mLocated)
            takeVersions(*item, *row);
    }
    mRootVersion = root.version();
    return true;
}

bool cQTreeViewElementWidget::showChange(const cTreeView& value,
                                         const cTreeViewJournal::cEntry& change, bool translate) {
    const cTreeView::cRow* row = &value.root();
    cMyItem* item = nullptr;
    if (change.id != mRootId) {
        // A row without its item is new, removed or moved: its parent's change shows it.
        item = locate(value, change.id, row);
        if (item == nullptr)
            return false;
        mLocated.emplace_back(item, row);
    }
    if (!(item != nullptr ? firstInPass(item->mPass, item->mDone, mPass, change.change)
                          : firstInPass(mRootPass, mRootDone, mPass, change.change)))
        return false;
    std::vector<cMyItem*>& children = item != nullptr ? item->mChildren : mTop;
    QTreeWidgetItem& parent = item != nullptr ? *item : *invisibleRootItem();
    switch (change.change) {
    case cTreeViewJournal::Change::Cells:
        // The same row as last time (the journal was not reset): a cell's version tells.
        if (item != nullptr)
            fillItem(*item, *row, translate, item, false);
        return false;
    case cTreeViewJournal::Change::Appended:
        // More items than rows: rows went too, and the items follow them by position.
        if (children.size() <= row->childCount()) {
            appendItems(children, parent, item, *row, translate);
            return true;
        }
        [[fallthrough]];
    case cTreeViewJournal::Change::Restructured:
        syncChildren(children, parent, item, *row, false, translate);
        return true;
    }
    return false;
}

cQTreeViewElementWidget::cMyItem* cQTreeViewElementWidget::locate(const cTreeView& value,
                                                                  std::uint32_t id,
                                                                  const cTreeView::cRow*& row) {
    const auto at = mItems.find(id);
    if (at == mItems.end())
        return nullptr;
    mPath.clear();
    for (const cMyItem* item = at->second; item != nullptr; item = item->mpParent)
        mPath.push_back(item->mIndex);
    const cTreeView::cRow* found = &value.root();
    for (auto index = mPath.rbegin(); index != mPath.rend(); ++index) {
        if (*index >= found->childCount())
            return nullptr;
        found = &found->child(*index);
    }
    // Ids are unique in a tree: the row at the item's place is the item's row.
    if (found->id() != id)
        return nullptr;
    row = found;
    return at->second;
}

void cQTreeViewElementWidget::takeVersions(cMyItem& item, const cTreeView::cRow& row) {
    const cTreeView::cRow* at = &row;
    for (cMyItem* shown = &item; shown != nullptr && at != nullptr;
         shown = shown->mpParent, at = at->parent()) {
        if (shown->mId != at->id())
            return;
        shown->mVersion = at->version();
    }
}

void cQTreeViewElementWidget::updateItem(cMyItem& item, const cTreeView::cRow& row, bool force,
                                         bool translate) {
    if (row.id() != item.mId) {
        force = true;
        setItemId(item, row.id());
    }
    item.mIndex = row.index();
    if (!force && row.version() == item.mVersion)
        return;
    // The whole row: its cells may be copies of others that carry the same versions (after
    // the value was set whole).
    fillItem(item, row, translate, &item, true);
    item.mVersion = row.version();
    syncChildren(item.mChildren, item, &item, row, force, translate);
}

void cQTreeViewElementWidget::setItemId(cMyItem& item, std::uint32_t id) {
    const auto old = mItems.find(item.mId);
    if (old != mItems.end() && old->second == &item)
        mItems.erase(old);
    item.mId = id;
    mItems[id] = &item;
}

void cQTreeViewElementWidget::fillItem(QTreeWidgetItem& item, const cTreeView::cSingleRow& row,
                                       bool translate, cMyItem* shown, bool all) {
    const unsigned int cells = row.itemCount();
    if (shown != nullptr) {
        // An item that showed a row of more cells (it shows another row now) drops the forms
        // beyond this row's cells.
        for (std::size_t i = cells; i < shown->mCells.size(); ++i)
            if (shown->mCells[i].widget && itemWidget(&item, static_cast<int>(i)) != nullptr)
                removeItemWidget(&item, static_cast<int>(i));
        shown->mCells.resize(cells);
    }
    unsigned int i = 0;
    for (; i < cells; ++i) {
        const cTreeView::cItem& cell = row.item(i);
        const int column = static_cast<int>(i);
        cMyItem::cShownCell* const record = shown != nullptr ? &shown->mCells[i] : nullptr;
        if (record != nullptr) {
            // A form is built again at every fill, as its cell may hold another one now.
            if (!all && record->version != 0 && record->version == cell.version())
                continue;
            if (cell.form() && embedForm(item, column, *cell.form())) {
                *record = cMyItem::cShownCell();
                continue;
            }
            if (record->widget && itemWidget(&item, column) != nullptr)
                removeItemWidget(&item, column);
        }
        QString shownText;
        if (translate || !plainText(cell.text(), shownText)) {
            // The scratch keeps its room from cell to cell.
            mText.truncate(0);
            if (translate)
                mText.append(liLocale().translate(cell.text()));
            else
                cell.text().appendUntranslated(mText);
            shownText = toQString(mText);
        }
        item.setText(column, shownText);
        if (cell.pixmap().empty()) {
            // Setting an empty icon over none would still report a change to the view.
            if (record == nullptr || record->icon)
                item.setIcon(column, QIcon());
            if (record != nullptr)
                *record = {cell.version(), false, false};
            continue;
        }
        const QPixmap pixmap = QPixmap::fromImage(
            decodeImage(kstd::tArray<char>(cell.pixmap().data(true), cell.pixmap().size())));
        // An undecodable image ends this row's filling for this pass; the record of this cell
        // and the later ones stays, so the next fill tries them again.
        if (pixmap.isNull())
            return;
        item.setIcon(column, iconOf(pixmap));
        if (record != nullptr)
            *record = {cell.version(), true, false};
    }
    // A row's cells only grow: the columns beyond them stay as the last full fill left them.
    if (!all)
        return;
    for (; i < static_cast<unsigned int>(item.columnCount()); ++i) {
        item.setText(static_cast<int>(i), QString());
        item.setIcon(static_cast<int>(i), QIcon());
    }
}

bool cQTreeViewElementWidget::embedForm(QTreeWidgetItem& item, int column, kmva::cDVForm& form) {
    try {
        kstd::tArray<char> dump;
        form.dumpDialog(dump);
        if (dump.empty())
            return false;
        const ksa::cDeserializeBinary::tByteArray bytes(dump.data(true), dump.size());
        ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
        kstd::tAutoPtr<cKQ4AppWidget> widget =
            cKQ4KMVDialogFactory(mMgr, &searchPaths())
                .createDialog(this, form.argList(), reader, nullptr);
        widget->liLocale().setDebugName("Insert");
        widget->liLocale().link(&liLocale());
        // The tree owns the form from here on.
        setItemWidget(&item, column, widget.release());
        return true;
    } catch (const kstd::cAbstractException&) {
        // The cell shows its text; the form's error goes to the application.
        handleUiException("cQTreeViewElementWidget::embedForm");
    }
    return false;
}

void cQTreeViewElementWidget::selectByCurrentPath() {
    kstd::tVector<std::uint32_t> path;
    try {
        parsePath(mCurrentPath.value(), path);
    } catch (const kstd::cAbstractException&) {
        // A path that is no list of numbers selects nothing.
        return;
    }
    QTreeWidgetItem* item = invisibleRootItem();
    for (unsigned int i = path.size(); i > 0; --i) {
        const std::uint32_t index = path[i - 1];
        if (index >= static_cast<std::uint32_t>(item->childCount()))
            break;
        item = item->child(static_cast<int>(index));
    }
    setCurrentItem(item == invisibleRootItem() ? nullptr : item);
}

void cQTreeViewElementWidget::uiCurrentItemChanged(QTreeWidgetItem* current,
                                                   QTreeWidgetItem* /*previous*/) {
    try {
        if (current == nullptr || !mpNode)
            return;
        const auto* const item = dynamic_cast<const cMyItem*>(current);
        if (item == nullptr)
            return;
        const cKQ4SignalBlocker blocker(*this);
        std::vector<std::uint32_t> indices;
        for (const cMyItem* at = item; at != nullptr; at = at->mpParent)
            indices.push_back(at->mIndex);
        cTreeView& value = mpNode->object();
        cTreeView::cRow* row = &value.root();
        for (auto at = indices.rbegin(); at != indices.rend(); ++at) {
            if (*at >= row->childCount())
                break;
            row = &row->child(*at);
        }
        value.setCurrent(*row);
        mpNode->submitPropertiesLater();
        const kucs::cString path = qstr(rowPath(item));
        mCurrentPath.setValue(path);
        mCurrentColumn.setValue(0);
        mCurrentChanged.setValue(path);
    } catch (...) {
        handleUiException("cQTreeViewElementWidget::uiCurrentItemChanged");
    }
}

void cQTreeViewElementWidget::uiItemSelected(QTreeWidgetItem* item, int column) {
    try {
        if (item == nullptr || !mpNode || dynamic_cast<const cMyItem*>(item) == nullptr)
            return;
        const cKQ4SignalBlocker blocker(*this);
        const kucs::cString path = qstr(rowPath(item));
        mCurrentPath.setValue(path);
        mSelectedColumn.setValue(column);
        mDoubleClick.setValue(path);
    } catch (...) {
        handleUiException("cQTreeViewElementWidget::uiItemSelected");
    }
}

void cQTreeViewElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mTranslateItems.reports(changed))
        refreshBlocked(true);
    if (mIconWidth.reports(changed) || mIconHeight.reports(changed)) {
        const auto side = [](std::int64_t v) {
            return static_cast<int>(std::clamp<std::int64_t>(v, 0, 4096));
        };
        setIconSize(QSize(side(mIconWidth.value()), side(mIconHeight.value())));
    }
    if (mRootIsDecorated.reports(changed))
        setRootIsDecorated(mRootIsDecorated.value());
    if (mSmoothScrolling.reports(changed)) {
        const ScrollMode mode = mSmoothScrolling.value() ? ScrollPerPixel : ScrollPerItem;
        setHorizontalScrollMode(mode);
        setVerticalScrollMode(mode);
    }
    if (mCurrentPath.reports(changed))
        selectByCurrentPath();
}

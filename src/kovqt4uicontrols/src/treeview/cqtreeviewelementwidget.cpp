// The tree view element: a Qt tree that follows a tree-table node incrementally.
#include "kovqt4uicontrols/src/treeview/cqtreeviewelementwidget.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/clilocale.h"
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
    /// The child items in order, as Qt holds them (Qt's own lookup checks sorting each time).
    std::vector<cMyItem*> mChildren;
    cMyItem* mpParent;
    bool mTranslate;
};

namespace {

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
    mpNode.reset();
    nodePropertiesChanged();
}

void cQTreeViewElementWidget::nodePropertiesChanged() {
    bool enabled = false;
    if (mpNode && mpNode->isValid()) {
        const kmva::cBasicModelProperties& p = mpNode->basicProperties();
        enabled = p.isReadable() && p.isEnabled() && p.isWritable();
    }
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
        fillItem(*headerItem(), head, translate, true);
        if (head.itemCount() == 0 || !mShowHeader.value())
            setHeaderHidden(true);
        else if (isHeaderHidden())
            setHeaderHidden(false);
        mHeaderVersion = head.version();
        header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    const cTreeView::cRow& root = value.root();
    // A row's version rises with every change below it: an unchanged root is an unchanged tree.
    if (force || root.version() != mRootVersion || root.id() != mRootId) {
        syncChildren(mTop, *invisibleRootItem(), nullptr, root, force, translate);
        mRootVersion = root.version();
        mRootId = root.id();
    }
    const auto current = mItems.find(value.current().id());
    setCurrentItem(current != mItems.end() ? current->second : nullptr);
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
    while (children.size() < rows) {
        auto* const child = new cMyItem(item, *this, parent, translate);
        children.push_back(child);
        updateItem(*child, row.child(static_cast<unsigned int>(children.size() - 1)), force,
                   translate);
        child->setExpanded(true);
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
    fillItem(item, row, translate, false);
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
                                       bool translate, bool header) {
    const unsigned int cells = row.itemCount();
    unsigned int i = 0;
    for (; i < cells; ++i) {
        const cTreeView::cItem& cell = row.item(i);
        const int column = static_cast<int>(i);
        if (!header && cell.form() && embedForm(item, column, *cell.form()))
            continue;
        if (!header && itemWidget(&item, column) != nullptr)
            removeItemWidget(&item, column);
        kucs::cString text;
        if (translate)
            text = liLocale().translate(cell.text());
        else
            cell.text().untranslated(text);
        item.setText(column, qstr(text));
        if (cell.pixmap().empty()) {
            item.setIcon(column, QIcon());
            continue;
        }
        const QPixmap pixmap = QPixmap::fromImage(
            decodeImage(kstd::tArray<char>(cell.pixmap().data(true), cell.pixmap().size())));
        // An undecodable image ends this row's filling for this pass.
        if (pixmap.isNull())
            return;
        item.setIcon(column, iconOf(pixmap));
    }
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

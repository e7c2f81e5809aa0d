// cQTreeViewElementWidget: the form element of the tree view: a Qt tree kept in step with a
// tree-table node row by row (rows carry ids and versions), following the value's current
// row and reporting clicks and activations as row paths and columns.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "mva2/kov_mva/model/ctreeview.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class cKQ4KMVDataViewMgr;

namespace kmva {
class cDVForm;
class cQTreeViewProperties;
} // namespace kmva

/// Bases in the frame's order: QTreeWidget, the element view, the property watch. Owns the
/// typed node of its tree-table node, its view property holders and (as Qt children) the
/// items and the forms embedded in cells; borrows the manager and the locale. Keeps every
/// item by its row id. A refresh shows the rows the value's journal names since the last
/// one; when the journal cannot tell, it compares every row's id and version. Main thread
/// only.
class cQTreeViewElementWidget : public QTreeWidget, public cKQ4ElementView {
    Q_OBJECT

public:
    /// Builds the element, applies its view properties and binds its node.
    cQTreeViewElementWidget(QWidget* parent, cKQ4KMVDataViewMgr& mgr,
                            kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                            const kio::cSearchPaths& paths,
                            const kmva::cQTreeViewProperties& properties);
    ~cQTreeViewElementWidget() override;

    /// The path of item's row: its index among its siblings, then its parent's, up to the
    /// top-level row, joined by "/"; empty for an item of another kind.
    [[nodiscard]] static QString rowPath(const QTreeWidgetItem* item);

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

private Q_SLOTS:
    void uiCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void uiItemSelected(QTreeWidgetItem* item, int column);

private:
    class cMyItem;

    /// Every text again, translated with the new language.
    piVoid sltLanguageChanged();
    /// Brings header and rows in step with the value: only rows whose id or version changed
    /// are filled again, every row with force.
    void refresh(bool force);
    /// Shows the changes the value's journal holds since the last refresh; false (nothing
    /// done) when it no longer holds them all. Cost O(changes * depth) plus the rows shown.
    bool refreshChanged(const cTreeView& value, bool translate);
    /// Shows one change: the row's cells, its appended or restructured children. True when
    /// items were made, deleted or given other rows.
    bool showChange(const cTreeView& value, const cTreeViewJournal::cEntry& change, bool translate);
    /// The item showing row id, with the row, when the item's place in the tree still holds
    /// that row; null otherwise (a new row, or one removed or moved since). Cost O(depth).
    cMyItem* locate(const cTreeView& value, std::uint32_t id, const cTreeView::cRow*& row);
    /// item (showing row) and every item above it take their rows' versions.
    void takeVersions(cMyItem& item, const cTreeView::cRow& row);
    /// Items for the rows of row beyond the items in children, made expanded.
    void appendItems(std::vector<cMyItem*>& children, QTreeWidgetItem& item, cMyItem* parent,
                     const cTreeView::cRow& row, bool translate);
    /// Refreshes with the widget's signals blocked, when the node can be read.
    void refreshBlocked(bool force);
    /// The child items of item (children, in Qt's order) for the children of row: items
    /// beyond the row's child count go, missing ones are made expanded.
    void syncChildren(std::vector<cMyItem*>& children, QTreeWidgetItem& item, cMyItem* parent,
                      const cTreeView::cRow& row, bool force, bool translate);
    void updateItem(cMyItem& item, const cTreeView::cRow& row, bool force, bool translate);
    /// The cells of row into item. For a row's item (shown) only the cells whose version
    /// differs from the one it shows are filled, unless all (cells change through their
    /// setters); cells with a form get the form's dialog, at every fill. The header (shown
    /// null) is filled whole.
    void fillItem(QTreeWidgetItem& item, const cTreeView::cSingleRow& row, bool translate,
                  cMyItem* shown, bool all);
    /// Places the dialog of form into the cell; false (the cell shows its text) when form
    /// names no file or cannot be built (reported to the application).
    bool embedForm(QTreeWidgetItem& item, int column, kmva::cDVForm& form);
    /// Makes the item that "CurrentPath" names current.
    void selectByCurrentPath();
    /// Keeps item under its row id.
    void setItemId(cMyItem& item, std::uint32_t id);

    cKQ4KMVDataViewMgr& mMgr;
    kstd::tAutoPtr<tTreeViewNode> mpNode;
    std::uint32_t mHeaderVersion = 0;
    std::uint32_t mRootVersion = 0;
    std::uint32_t mRootId = 0;
    std::unordered_map<std::uint32_t, cMyItem*> mItems;
    /// The top-level items in order.
    std::vector<cMyItem*> mTop;
    /// The value last shown and its journal's mark then (0: compare every row next time).
    const cTreeView* mpShown = nullptr;
    std::uint64_t mMark = 0;
    /// The number of the latest refresh that showed journal changes; the root row's pass
    /// and the kinds of change shown on it then (an item keeps its own).
    std::uint64_t mPass = 0;
    std::uint64_t mRootPass = 0;
    std::uint8_t mRootDone = 0;
    /// Scratch of refreshChanged: the changes, the items found for them with their rows, one
    /// item's indices from its own up.
    std::vector<cTreeViewJournal::cEntry> mChanges;
    std::vector<std::pair<cMyItem*, const cTreeView::cRow*>> mLocated;
    std::vector<std::uint32_t> mPath;
    /// Scratch of fillItem: a cell's text.
    kucs::cString mText;
    cKQ4PropertyValue<bool> mTranslateItems;
    cKQ4PropertyValue<bool> mShowHeader;
    cKQ4PropertyValue<bool> mRootIsDecorated;
    cKQ4PropertyValue<bool> mSmoothScrolling;
    cKQ4PropertyValue<kucs::cString> mCurrentChanged;
    cKQ4PropertyValue<kucs::cString> mDoubleClick;
    cKQ4PropertyValue<kucs::cString> mCurrentPath;
    cKQ4PropertyValue<std::int64_t> mCurrentColumn;
    cKQ4PropertyValue<std::int64_t> mSelectedColumn;
    cKQ4PropertyValue<std::int64_t> mIconWidth;
    cKQ4PropertyValue<std::int64_t> mIconHeight;
};

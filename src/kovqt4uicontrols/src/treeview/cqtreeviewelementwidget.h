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
#include <vector>

class cKQ4KMVDataViewMgr;

namespace kmva {
class cDVForm;
class cQTreeViewProperties;
} // namespace kmva

/// Bases in the frame's order: QTreeWidget, the element view, the property watch. Owns the
/// typed node of its tree-table node, its view property holders and (as Qt children) the
/// items and the forms embedded in cells; borrows the manager and the locale. Keeps every
/// item by its row id. Main thread only.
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
    /// Refreshes with the widget's signals blocked, when the node can be read.
    void refreshBlocked(bool force);
    /// The child items of item (children, in Qt's order) for the children of row: items
    /// beyond the row's child count go, missing ones are made expanded.
    void syncChildren(std::vector<cMyItem*>& children, QTreeWidgetItem& item, cMyItem* parent,
                      const cTreeView::cRow& row, bool force, bool translate);
    void updateItem(cMyItem& item, const cTreeView::cRow& row, bool force, bool translate);
    /// The cells of row into item; cells with a form get the form's dialog (not in the
    /// header).
    void fillItem(QTreeWidgetItem& item, const cTreeView::cSingleRow& row, bool translate,
                  bool header);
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

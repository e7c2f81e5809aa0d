// cDMTWModelViewTreeWidget: a one-column tree of the sub-model hierarchy below a root model,
// one item per sub-model, kept in step as sub-models come and go; cDMTWDataModelItem: one
// shown model; cDMTWDataModelTreeWidgetItem: the tree item that owns it.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kovqt4uicontrols/src/menufrommodel/tmodelentries.h"
#include "kovqt4uicontrols/src/modeltree/cqzuvudeviewproperties.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <memory>

namespace kmva {
class cAbstractNodeUI;
class cDMDataModel;
class cDVAbstractDataViewMgr;
class cDVDataViewArgList;
} // namespace kmva

class cDMTWModelViewTreeWidget;
class cDMTWDataModelTreeWidgetItem;

/// One shown model: follows its sub-model registrations and removals and owns the tree items
/// of its shown sub-models (in display order, found by their model in constant time).
/// Borrows the tree, the model, its own tree item (null for the root item, whose sub-models
/// are top-level items) and the tree's view properties. Main thread only.
class cDMTWDataModelItem : public krmi::cConnectable {
public:
    /// Connects to model, labels the item and adds every sub-model that model holds now.
    cDMTWDataModelItem(cDMTWModelViewTreeWidget& tree, kmva::cDMDataModel& model,
                       cDMTWDataModelTreeWidgetItem* item, const kstd::cAsciiString& path);
    cDMTWDataModelItem(const cDMTWDataModelItem&) = delete;
    cDMTWDataModelItem& operator=(const cDMTWDataModelItem&) = delete;
    ~cDMTWDataModelItem() override;

    /// The model path: the root path, then a dot and the name of each sub-model down to this.
    [[nodiscard]] const kstd::cAsciiString& path() const noexcept { return mPath; }
    [[nodiscard]] const kmva::cDMDataModel& model() const noexcept { return mModel; }

    /// Shows sub, unless this item is stopped or sub stops it (its name is "stopElement",
    /// or this model holds a node of that name); nothing when sub is shown already.
    piVoid addSubModel(kmva::cDMDataModel& sub);
    /// Clears the tree's current item and deletes the item of sub with everything below it.
    piVoid removeSubModel(const kmva::cDMDataModel& sub);
    /// Column 0: the model's name, or with "useNames" the text of its "label" string node.
    piVoid updateLabel();
    /// With "useIcons": column 0 gets the image of the model's "icon" byte-array node.
    piVoid updateIcon();

private:
    /// A shown sub-model and its tree item (owned).
    class cChild {
    public:
        cChild(const kmva::cDMDataModel& model, cDMTWDataModelTreeWidgetItem* item)
            : mModel(model), mpItem(item) {}
        cChild(const cChild&) = delete;
        cChild& operator=(const cChild&) = delete;
        ~cChild();
        [[nodiscard]] const kmva::cDMDataModel& model() const noexcept { return mModel; }

    private:
        const kmva::cDMDataModel& mModel;
        cDMTWDataModelTreeWidgetItem* mpItem;
    };

    piVoid sltElementRegistered(const kmva::cDMDataModel& model, kmva::cAbstractNodeUI& node);

    cDMTWModelViewTreeWidget& mTree;
    kmva::cDMDataModel& mModel;
    cDMTWDataModelTreeWidgetItem* mpItem;
    kstd::cAsciiString mPath;
    bool mStopped = false;
    tModelEntries<cChild> mChildren;
};

/// The tree item of one sub-model (type 1001); owns its model item, which goes before the
/// Qt item does.
class cDMTWDataModelTreeWidgetItem : public QTreeWidgetItem {
public:
    static constexpr int cType = QTreeWidgetItem::UserType + 1;

    /// A top-level item of tree.
    explicit cDMTWDataModelTreeWidgetItem(QTreeWidget& tree);
    /// The last child of parent.
    explicit cDMTWDataModelTreeWidgetItem(QTreeWidgetItem& parent);
    ~cDMTWDataModelTreeWidgetItem() override;

    void setModelItem(std::unique_ptr<cDMTWDataModelItem> item) { mpModelItem = std::move(item); }
    [[nodiscard]] cDMTWDataModelItem* modelItem() const noexcept { return mpModelItem.get(); }

private:
    std::unique_ptr<cDMTWDataModelItem> mpModelItem;
};

/// The tree of the data-model tree element. Borrows the manager and the argument list; owns
/// a copy of the view property set and the root model item (none while no root model is
/// shown). Programmatic clearing and selection run under a lock and are not reported. Main
/// thread only.
class cDMTWModelViewTreeWidget : public QTreeWidget {
    Q_OBJECT

public:
    cDMTWModelViewTreeWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                             kmva::cDVDataViewArgList& args,
                             const kmva::cQZUVudeViewProperties& properties);
    ~cDMTWModelViewTreeWidget() override;

    /// Rebuilds the tree below the model that path names through the argument list (empty
    /// when it names none).
    void setRootModelPath(const kstd::cAsciiString& path);
    /// Collapses, scrolls to and makes current the first item (depth first) whose model path
    /// is path; nothing without one. Not reported as a focus change.
    void selectItemByPath(const kstd::cAsciiString& path);
    void collapseAllItems();
    void expandAllItems();
    /// The single header label.
    void setCaption(const QString& text);
    /// With fitsContent() contentSize(), never less than the plain tree's hint; else the
    /// plain tree's.
    [[nodiscard]] QSize sizeHint() const override;
    /// The same for the least size: a modal dialog's layout squeezes no row out of sight.
    [[nodiscard]] QSize minimumSizeHint() const override;

    [[nodiscard]] const kmva::cQZUVudeViewProperties& viewProperties() const noexcept {
        return mProperties;
    }
    /// The name of the form argument the root path starts with (after it was resolved).
    [[nodiscard]] const kstd::cAsciiString& rootArgumentName() const noexcept {
        return mRootArgument;
    }

protected:
    /// The user activated (selected true) or moved the current item to the item of path
    /// (empty: none).
    virtual void notifyModelPath(const kstd::cAsciiString& path, bool selected) = 0;
    /// Deletes every item under the lock.
    void dropRoot();

private Q_SLOTS:
    void notifyItemSelected(QTreeWidgetItem* item, int column);
    void notifyItemFocused(QTreeWidgetItem* current, QTreeWidgetItem* previous);

private:
    /// Holds the lock for its lifetime.
    class cLock {
    public:
        explicit cLock(int& lock) : mLock(lock) { ++mLock; }
        cLock(const cLock&) = delete;
        cLock& operator=(const cLock&) = delete;
        ~cLock() { --mLock; }

    private:
        int& mLock;
    };

    /// The model path of item, empty for none or an item of another type.
    [[nodiscard]] static kstd::cAsciiString pathOf(QTreeWidgetItem* item);
    /// Whether the tree sizes itself to its items: in a modal dialog, which is sized once when
    /// it shows (a dock's tree keeps the plain hints and lets the window decide).
    [[nodiscard]] bool fitsContent() const;
    /// Room for every item, its branches expanded, with the header (at most half the
    /// screen's height and width).
    [[nodiscard]] QSize contentSize() const;
    /// Expands or collapses every model item.
    void setAllExpanded(bool expanded);

    kmva::cDVAbstractDataViewMgr& mMgr;
    kmva::cDVDataViewArgList& mArgs;
    kmva::cQZUVudeViewProperties mProperties;
    std::unique_ptr<cDMTWDataModelItem> mpRoot;
    kstd::cAsciiString mRootPath;
    kstd::cAsciiString mRootArgument;
    int mLock = 0;
};

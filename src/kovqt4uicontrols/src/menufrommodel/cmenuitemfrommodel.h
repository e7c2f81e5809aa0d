// cMenuItemFromModel: one entry of a model menu: a menu item for a sub-model without shown
// sub-models of its own, or a sub-menu with an entry for each of them, following the model.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kovqt4uicontrols/src/menufrommodel/tmodelentries.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QString>

class cQMFMObjectData;

namespace kmva {
class cDMDataModel;
}

/// Owns its menu item or its sub-menu (at most one of them exists, and one once built) and
/// its child entries; borrows the shared data, the model, the menu it is placed in and the
/// anchor, all of which outlive it. An item or sub-menu that someone else deleted is
/// forgotten. Sub-models that hold the "stopElement" are not shown. Main thread only.
class cMenuItemFromModel : public krmi::cConnectable {
public:
    /// The entry of model, placed in menu before anchor (null: at the end). Its path is
    /// prefix, a dot and the model's name, or the name alone for an empty prefix.
    cMenuItemFromModel(cQMFMObjectData& data, const kstd::cAsciiString& prefix,
                       kmva::cDMDataModel& model, QMenu& menu, QAction* anchor);
    cMenuItemFromModel(const cMenuItemFromModel&) = delete;
    cMenuItemFromModel& operator=(const cMenuItemFromModel&) = delete;
    /// Disconnects, then deletes the children, the sub-menu and the item.
    ~cMenuItemFromModel() override;

    [[nodiscard]] const kmva::cDMDataModel& model() const noexcept { return mModel; }
    [[nodiscard]] const kstd::cAsciiString& path() const noexcept { return mPath; }
    /// The menu item, or null while the entry is a sub-menu.
    [[nodiscard]] QAction* item() const noexcept { return mpItem.data(); }
    /// The sub-menu, or null while the entry is a menu item.
    [[nodiscard]] QMenu* subMenu() const noexcept { return mpSubMenu.data(); }

private:
    /// A sub-model was registered: it gets a child entry, and the entry becomes a sub-menu.
    piVoid sltChildAdded(kmva::cDMDataModel& sub);
    /// A sub-model left: its child entry goes; without children the entry is an item again.
    piVoid sltChildRemoved(const kmva::cDMDataModel& sub);
    piVoid sltRelabel();
    piVoid sltReicon();

    /// The text of the entry (see the "useNames" and "translateLabels" properties).
    [[nodiscard]] QString label() const;
    /// The action the entry's action is inserted before: the one that follows its present
    /// action in the menu, else the anchor (null: append).
    [[nodiscard]] QAction* place() const;
    /// Makes the entry a menu item unless it has children.
    void makeItem();
    /// Deletes the menu item (if it still exists) and drops its pair from the entry map.
    void dropItem() noexcept;

    cQMFMObjectData& mData;
    kstd::cAsciiString mPath;
    kmva::cDMDataModel& mModel;
    QMenu& mMenu;
    QAction* mpAnchor;
    QPointer<QAction> mpItem;
    /// The item's address as the entry map knows it, also once someone else deleted it.
    const QAction* mpItemKey = nullptr;
    QPointer<QMenu> mpSubMenu;
    tModelEntries<cMenuItemFromModel> mChildren;
};

// cQModelViewDialogEditorViewItems: the element palette of the form editor. It fills the
// menus "Views" (append) and "Insert" with one entry per element type of the registry,
// grouped by category, keeps their enabled state in step with the layout tree's current
// element and adds a new element of the chosen type there.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tptrlist.h"

#include <QKeySequence>
#include <QObject>
#include <QString>

class QAction;
class QEvent;
class QMenu;
class QWidget;
class QTreeWidgetItem;
class cAbstractDialogItemFactory;
class cElementRegistry;
class cKQ4KMVDataViewMgr;
class cQAbstractDialogLayoutItem;
class cQModelViewDialogLayoutTreeWidget;

/// Owns its entries (one per factory, in factory order) and the category submenus of the
/// last createMenus; borrows the manager, the layout tree, the registry and both menus,
/// which outlive it, and the factories, which must stay until the next createMenus. The new
/// elements belong to the element tree. Each entry has a key of its own across the palette
/// while the 52 keys last (a letter, or Shift and a letter), and its menu entries an access
/// key unique in their menu. Exceptions of the Qt slots go to the application's exception handler;
/// the signals throw when emitted without a connected slot. Main thread only.
class cQModelViewDialogEditorViewItems : public QObject, public krmi::cConnectable {
    Q_OBJECT

public:
    /// The actions of one element type, which belong to their category submenus, and its
    /// keys (empty for none), which the actions show beside their names.
    struct tViewItemActions {
        QAction* insertAction;
        QAction* appendAction;
        const cAbstractDialogItemFactory* factory;
        QKeySequence appendKey;
        QKeySequence insertKey;
    };

    /// A new element was added as the last child of the current element.
    krmi::localSignal1<piVoid, cQAbstractDialogLayoutItem&> sigItemAppended;
    /// A new element was put into the current element's parent, in front of it, or first
    /// into the current form or box, or into a new box of the empty form.
    krmi::localSignal1<piVoid, cQAbstractDialogLayoutItem&> sigItemInserted;

    /// Empty menus; updateActions follows the tree's sigItemActivated.
    cQModelViewDialogEditorViewItems(cKQ4KMVDataViewMgr& mgr,
                                     cQModelViewDialogLayoutTreeWidget& tree,
                                     cElementRegistry& registry, QMenu& appendMenu,
                                     QMenu& insertMenu);
    cQModelViewDialogEditorViewItems(const cQModelViewDialogEditorViewItems&) = delete;
    cQModelViewDialogEditorViewItems& operator=(const cQModelViewDialogEditorViewItems&) = delete;
    ~cQModelViewDialogEditorViewItems() override;

    /// Rebuilds both menus from the registry's factories: one submenu per category in the
    /// order the factories first name it, one action per type in factory order, each
    /// submenu's triggered connected once. Each type gets a letter, in factory order: the
    /// first free letter of its shown name, else the first free letter of the alphabet, the
    /// reserved letters never; when none is left, the same with Shift, where every letter is
    /// free. The append key is the letter (with Shift), the insert key Alt and the letter
    /// (with Shift); the actions show them but have no shortcuts. Titles and entries get
    /// access keys unique in their menu, an entry its own letter where its name holds it.
    /// The keys work only while the layout
    /// tree or a form view (addFormView) holds the focus, and there before any access key of
    /// the window, so that the pages beside them keep their own access keys. Both menus are
    /// disabled without factories. Ends with updateActions. Cost: linear in the types times
    /// the categories.
    void createMenus();
    /// Makes the keys of the actions work also while view or a widget in it has the focus.
    void addFormView(QWidget& view);
    /// The letters (of A-Z, case ignored) that the next createMenus gives no key alone or
    /// with Alt: the access keys of the window's menu bar.
    void setReservedLetters(const QString& letters);
    /// The name of an element type as the palette and the layout tree show it: elementName
    /// in the user's language.
    [[nodiscard]] static QString shownName(const kstd::cAsciiString& elementName);
    /// Takes the keys of the enabled actions where they work (see createMenus): a shortcut
    /// override is accepted and the key press triggers the action; nothing while a menu or
    /// another pop-up is open, which takes its keys itself.
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Enables each action where its element may go (see uiMnuAppend and uiMnuInsert) and
    /// each menu when one of its actions is enabled; without a current element, all are
    /// disabled. The argument is ignored. Cost: linear in the types times the box types.
    piVoid updateActions(QTreeWidgetItem* item);
    /// The first letter (A-Z, a-z) of name whose upper-case form differs from the upper-case
    /// form of every character of known; its upper-case form goes to letter. False when
    /// there is none (letter is then unchanged).
    Q_INVOKABLE bool findShortCut(kstd::cAsciiString sName, kstd::cAsciiString& sKnown, char& sNew);
    /// The element behind the layout tree's current item; null without one or for an item
    /// of another type than 1001.
    [[nodiscard]] cQAbstractDialogLayoutItem* currentLayoutItem() const;
    [[nodiscard]] const kstd::tPtrList<tViewItemActions>& entries() const noexcept {
        return mEntries;
    }

public Q_SLOTS:
    /// Adds an element of the action's type as the last child of the current element when
    /// it accepts the type (sigItemAppended), else last into its child box that accepts it,
    /// else, in an empty form or box (a group box), into a new box of it, else in front of
    /// it when its parent accepts the type (sigItemInserted).
    /// A stale action or no current element: nothing.
    void uiMnuAppend(QAction* action);
    /// Puts an element of the action's type in front of the current element when its
    /// parent accepts the type, else first into the current form or box when that accepts
    /// it, else, on the empty form, into a new box of the form (sigItemInserted). A stale
    /// action or no current element: nothing.
    void uiMnuInsert(QAction* action);

private:
    /// Where a new element goes: in parent in front of before (null: last); with box, into
    /// a new box of that type that goes last into parent. No parent: nowhere.
    struct tPlace {
        cQAbstractDialogLayoutItem* parent = nullptr;
        cQAbstractDialogLayoutItem* before = nullptr;
        const cAbstractDialogItemFactory* box = nullptr;
    };
    /// The place of an appended (letter) or inserted (Alt+letter) element of factory at
    /// the current element.
    [[nodiscard]] tPlace appendPlace(cQAbstractDialogLayoutItem& current,
                                     const cAbstractDialogItemFactory& factory) const;
    [[nodiscard]] tPlace insertPlace(cQAbstractDialogLayoutItem& current,
                                     const cAbstractDialogItemFactory& factory) const;
    /// In an empty form or box (current without children): a box type, "VBox" first, that
    /// current and whose element accepts factory's type; else nowhere.
    [[nodiscard]] tPlace boxPlace(cQAbstractDialogLayoutItem& current,
                                  const cAbstractDialogItemFactory& factory) const;
    /// The status tip of an entry of factory whose element would go to place.
    [[nodiscard]] static QString placeText(const tPlace& place,
                                           const cAbstractDialogItemFactory& factory);
    /// Adds the element of factory at place: sigItemAppended when appending put it last
    /// into the current element, else sigItemInserted.
    void addAt(const tPlace& place, const cAbstractDialogItemFactory& factory,
               const cQAbstractDialogLayoutItem& current, bool appending);
    /// The submenu of category among menus (its object name), made and appended to menu
    /// when missing (created is then true), titled in the user's language with an access
    /// key that accessKeys (those of menu) does not hold.
    static QMenu* categoryMenu(QMenu& menu, kstd::tPtrList<QMenu>& menus,
                               const kstd::cAsciiString& category, QString& accessKeys,
                               bool& created);
    /// The new element of factory in parent, before the child before (null: appended).
    cQAbstractDialogLayoutItem& addElement(const cAbstractDialogItemFactory& factory,
                                           cQAbstractDialogLayoutItem& parent,
                                           cQAbstractDialogLayoutItem* before);

    cKQ4KMVDataViewMgr* mpMgr;
    cQModelViewDialogLayoutTreeWidget* mpTree;
    cElementRegistry* mpRegistry;
    QMenu* mpAppendMenu;
    QMenu* mpInsertMenu;
    kstd::tPtrList<tViewItemActions> mEntries;
    /// The category submenus of the last pass, deleted by the next one.
    kstd::tPtrList<QMenu> mSubmenus;
    /// The letters no key alone or with Alt takes, upper case.
    kstd::cAsciiString mReservedLetters;
    /// The enabled action whose shortcut is the key of event; null for none.
    [[nodiscard]] QAction* actionOfKey(const QEvent& event) const;
};

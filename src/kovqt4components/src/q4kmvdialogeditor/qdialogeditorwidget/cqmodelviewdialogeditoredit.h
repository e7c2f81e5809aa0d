// cQModelViewDialogEditorEdit: the editing commands of the form editor on the layout tree's
// current element (copy, cut, paste, remove, move up and down) and its clipboard: every
// element copied while the editor is open, as a binary element record, pasted again from
// the submenu "Clipboard". cClipboardItem is one clipboard entry.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tptrlist.h"

#include <QObject>
#include <cstdint>

class QAction;
class QMenu;
class QTreeWidgetItem;
class cElementRegistry;
class cQAbstractDialogLayoutItem;
class cQModelViewDialogLayoutTreeWidget;

/// One copied element with its children: its kinds, which decide where it fits, and its
/// binary element record. Borrows its action in the clipboard menu (may be null).
class cClipboardItem {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// Copies data.
    cClipboardItem(std::uint32_t kind, std::uint32_t target, bool topLevel, const tByteArray& data,
                   QAction* action);
    cClipboardItem(const cClipboardItem&) = delete;
    cClipboardItem& operator=(const cClipboardItem&) = delete;
    virtual ~cClipboardItem();

    [[nodiscard]] std::uint32_t kind() const noexcept { return mKind; }
    [[nodiscard]] std::uint32_t target() const noexcept { return mTarget; }
    [[nodiscard]] bool isTopLevel() const noexcept { return mTopLevel; }
    [[nodiscard]] const tByteArray& data() const noexcept { return mData; }
    [[nodiscard]] QAction* action() const noexcept { return mpAction; }

private:
    std::uint32_t mKind;
    std::uint32_t mTarget;
    bool mTopLevel;
    tByteArray mData;
    QAction* mpAction;
};

/// Owns the six actions (Qt children), the clipboard entries (oldest first, in memory only)
/// and, through the edit menu, the clipboard menu with one action per entry; borrows the
/// layout tree, the registry and the edit menu, which outlive it. Entry n (from the oldest)
/// has the shortcut Ctrl+n while n is below 10. Paste consumes the newest entry when it
/// pasted something: its action leaves the clipboard menu, and its digit goes to the next
/// copy, so no two actions share one. The signals throw when emitted without a connected slot;
/// exceptions of the Qt slots (also those of the registry) go to the application's exception
/// handler. Main thread only.
class cQModelViewDialogEditorEdit : public QObject, public krmi::cConnectable {
    Q_OBJECT

public:
    using tClipboard = kstd::tPtrList<cClipboardItem>;

    /// An element was cut or removed; it is out of the tree, still alive during the emission
    /// (tryParent names its former parent) and deleted after it.
    krmi::localSignal1<piVoid, cQAbstractDialogLayoutItem&> sigItemRemoved;
    /// Clipboard content was added as the last child of the carried element.
    krmi::localSignal1<piVoid, cQAbstractDialogLayoutItem&> sigPastedInto;
    /// The carried element was moved, or clipboard content was put in front of it.
    krmi::localSignal1<piVoid, cQAbstractDialogLayoutItem&> sigLayoutChanged;

    /// Builds the actions, appends Copy, Cut, Paste, Remove, the submenu "Clipboard", Move
    /// Up and Move Down to editMenu and follows the tree's sigItemActivated with
    /// updateActions.
    cQModelViewDialogEditorEdit(cQModelViewDialogLayoutTreeWidget& tree, cElementRegistry& registry,
                                QMenu& editMenu);
    cQModelViewDialogEditorEdit(const cQModelViewDialogEditorEdit&) = delete;
    cQModelViewDialogEditorEdit& operator=(const cQModelViewDialogEditorEdit&) = delete;
    ~cQModelViewDialogEditorEdit() override;

    /// Enables Remove, Copy and Cut where the current element has a parent, Paste and the
    /// clipboard menu where the newest entry fits, each entry's action where it fits, and,
    /// with a current element, the moves where it has a sibling that way. The argument is
    /// ignored. Cost: linear in the entries.
    piVoid updateActions(QTreeWidgetItem* item);
    /// The element behind the layout tree's current item; null without one or for an item
    /// of another type than 1001.
    [[nodiscard]] cQAbstractDialogLayoutItem* currentLayoutItem() const;
    /// Adds the newest entry: element with its children, an action titled with the time of
    /// day in UTC ("hh:mm.ss") and, while there are at most nine entries, Ctrl and the
    /// entry's number. Errors of the registry pass on.
    void copyToClipboard(const cQAbstractDialogLayoutItem& element);
    /// Puts a copy of entry's content as the last child of element when element accepts it
    /// (sigPastedInto with element), else in front of element when its parent accepts it
    /// (sigLayoutChanged with element). Returns whether it pasted. Errors of the registry
    /// pass on.
    bool pasteClipboardItem(cQAbstractDialogLayoutItem& element, const cClipboardItem& entry);

    [[nodiscard]] const tClipboard& clipboard() const noexcept { return mClipboard; }
    [[nodiscard]] QAction* removeAction() const noexcept { return mpActRemove; }
    [[nodiscard]] QAction* copyAction() const noexcept { return mpActCopy; }
    [[nodiscard]] QAction* cutAction() const noexcept { return mpActCut; }
    [[nodiscard]] QAction* pasteAction() const noexcept { return mpActPaste; }
    [[nodiscard]] QAction* moveUpAction() const noexcept { return mpActMoveUp; }
    [[nodiscard]] QAction* moveDownAction() const noexcept { return mpActMoveDn; }
    [[nodiscard]] QMenu* clipboardMenu() const noexcept { return mpClipboardMenu; }

public Q_SLOTS:
    /// Removes the current element (not the root): sigItemRemoved.
    void uiActRemove(bool checked);
    /// Copies the current element (not the root), then updateActions.
    void uiActCopy(bool checked);
    /// Copies and removes the current element (not the root): sigItemRemoved.
    void uiActCut(bool checked);
    /// Pastes the newest entry at the current element; consumes it when it was pasted.
    void uiActPaste(bool checked);
    /// Moves the current element in front of its previous sibling: sigLayoutChanged, also
    /// where nothing moved.
    void uiMoveUp(bool checked);
    /// Moves the current element behind its next sibling: sigLayoutChanged, also where
    /// nothing moved.
    void uiMoveDn(bool checked);
    /// Pastes the entry of action at the current element; the entry stays.
    void uiMnuClipboardPaste(QAction* action);

private:
    /// Takes the current element out of its parent, emits sigItemRemoved and deletes it;
    /// with copy, copies it first. Nothing for no current element or the root.
    void removeCurrent(bool copy);

    cQModelViewDialogLayoutTreeWidget* mpTree;
    cElementRegistry* mpRegistry;
    tClipboard mClipboard;
    /// The number of entries.
    unsigned int mCount = 0;
    QAction* mpActRemove;
    QAction* mpActCopy;
    QAction* mpActCut;
    QAction* mpActPaste;
    QAction* mpActMoveUp;
    QAction* mpActMoveDn;
    QMenu* mpEditMenu;
    QMenu* mpClipboardMenu;
};

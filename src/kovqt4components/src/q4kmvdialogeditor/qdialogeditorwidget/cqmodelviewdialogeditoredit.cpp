// The editing commands of the form editor and its clipboard.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditoredit.h"

#include "kov_core/pi/debugline.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/ctime.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/celementregistry.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialoglayouttreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqabstractdialoglayoutitem.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <cstdio>

namespace {

constexpr const char* cQModelViewDialogEditorEditModule =
    "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditoredit";

/// Whether element accepts the content of entry.
bool accepts(const cQAbstractDialogLayoutItem& element, const cClipboardItem& entry) {
    return element.acceptsChild(static_cast<int>(entry.kind()), static_cast<int>(entry.target()),
                                entry.isTopLevel());
}

/// Whether entry fits element: element or its parent accepts it.
bool fits(const cQAbstractDialogLayoutItem& element, const cClipboardItem& entry) {
    const cQAbstractDialogLayoutItem* const parent = element.tryParent();
    return accepts(element, entry) || (parent != nullptr && accepts(*parent, entry));
}

QAction* newAction(const char* text, const QKeySequence& shortcut, QObject* parent) {
    auto* const action =
        new QAction(QCoreApplication::translate("cQModelViewDialogEditorEdit", text), parent);
    action->setShortcut(shortcut);
    return action;
}

} // namespace

cClipboardItem::cClipboardItem(std::uint32_t kind, std::uint32_t target, bool topLevel,
                               const tByteArray& data, QAction* action)
    : mKind(kind), mTarget(target), mTopLevel(topLevel), mData(data), mpAction(action) {}

cClipboardItem::~cClipboardItem() = default;

cQModelViewDialogEditorEdit::cQModelViewDialogEditorEdit(cQModelViewDialogLayoutTreeWidget& tree,
                                                         cElementRegistry& registry,
                                                         QMenu& editMenu)
    : mpTree(&tree), mpRegistry(&registry),
      mpActRemove(newAction(QT_TR_NOOP("Re&move"), QKeySequence(Qt::Key_Delete), this)),
      mpActCopy(newAction(QT_TR_NOOP("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), this)),
      mpActCut(newAction(QT_TR_NOOP("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), this)),
      mpActPaste(newAction(QT_TR_NOOP("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), this)),
      mpActMoveUp(newAction(QT_TR_NOOP("M&ove Up"), QKeySequence(Qt::CTRL | Qt::Key_Up), this)),
      mpActMoveDn(newAction(QT_TR_NOOP("Move &Down"), QKeySequence(Qt::CTRL | Qt::Key_Down), this)),
      mpEditMenu(&editMenu), mpClipboardMenu(nullptr) {
    mClipboard.setGuardMode(tClipboard::DeleteObject);
    connect(mpActRemove, &QAction::triggered, this, &cQModelViewDialogEditorEdit::uiActRemove);
    connect(mpActCopy, &QAction::triggered, this, &cQModelViewDialogEditorEdit::uiActCopy);
    connect(mpActCut, &QAction::triggered, this, &cQModelViewDialogEditorEdit::uiActCut);
    connect(mpActPaste, &QAction::triggered, this, &cQModelViewDialogEditorEdit::uiActPaste);
    connect(mpActMoveUp, &QAction::triggered, this, &cQModelViewDialogEditorEdit::uiMoveUp);
    connect(mpActMoveDn, &QAction::triggered, this, &cQModelViewDialogEditorEdit::uiMoveDn);
    editMenu.addAction(mpActCopy);
    editMenu.addAction(mpActCut);
    editMenu.addAction(mpActPaste);
    editMenu.addSeparator();
    editMenu.addAction(mpActRemove);
    editMenu.addSeparator();
    mpClipboardMenu =
        editMenu.addMenu(QCoreApplication::translate("cQModelViewDialogEditorEdit", "C&lipboard"));
    editMenu.addSeparator();
    editMenu.addAction(mpActMoveUp);
    editMenu.addAction(mpActMoveDn);
    connect(mpClipboardMenu, &QMenu::triggered, this,
            &cQModelViewDialogEditorEdit::uiMnuClipboardPaste);
    tree.sigItemActivated.connect(
        krmi::slotCall(*this, &cQModelViewDialogEditorEdit::updateActions), 1);
    // Nothing is current yet: nothing to copy, nothing to paste.
    updateActions(nullptr);
}

cQModelViewDialogEditorEdit::~cQModelViewDialogEditorEdit() = default;

piVoid cQModelViewDialogEditorEdit::updateActions(QTreeWidgetItem*) {
    const cQAbstractDialogLayoutItem* const current = currentLayoutItem();
    bool removal = false;
    bool paste = false;
    if (current != nullptr) {
        for (const cClipboardItem* const entry : mClipboard) {
            paste = fits(*current, *entry);
            if (entry->action() != nullptr)
                entry->action()->setEnabled(paste);
        }
        removal = current->tryParent() != nullptr;
    }
    mpActRemove->setEnabled(removal);
    mpActCopy->setEnabled(removal);
    mpActCut->setEnabled(removal);
    mpActPaste->setEnabled(paste);
    mpClipboardMenu->setEnabled(paste);
    if (current != nullptr) {
        mpActMoveUp->setEnabled(current->previousSibling() != nullptr);
        mpActMoveDn->setEnabled(current->nextSibling() != nullptr);
    }
    return {};
}

cQAbstractDialogLayoutItem* cQModelViewDialogEditorEdit::currentLayoutItem() const {
    return cQModelViewDialogLayoutTreeItem::elementOf(mpTree->currentItem());
}

void cQModelViewDialogEditorEdit::copyToClipboard(const cQAbstractDialogLayoutItem& element) {
    // The record first: a failure leaves the clipboard and its menu as they were.
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    mpRegistry->storeElement(element, s);
    cClipboardItem::tByteArray bytes;
    s.swapData(bytes);
    const unsigned int n = mCount + 1;
    const kstd::cTime now;
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u.%02u", now.hour(), now.minutes(), now.sec());
    QAction* const action = mpClipboardMenu->addAction(QString::fromLatin1(text));
    if (n < 10)
        action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + n)));
    (void)mClipboard.guardedInsert(
        mClipboard.end(), kstd::tAutoPtr<cClipboardItem>(
                              new cClipboardItem(static_cast<std::uint32_t>(element.elementKind()),
                                                 static_cast<std::uint32_t>(element.targetKind()),
                                                 element.isTopLevelElement(), bytes, action)));
    ++mCount;
}

bool cQModelViewDialogEditorEdit::pasteClipboardItem(cQAbstractDialogLayoutItem& element,
                                                     const cClipboardItem& entry) {
    // Every paste reads the record anew: each makes new elements.
    ksa::cDeserializeBinary d(ksa::cDeserializeBinary::tConstByteRef(entry.data(), 0));
    if (accepts(element, entry)) {
        mpRegistry->loadElements(element, nullptr, d, false);
        sigPastedInto(element);
        return true;
    }
    cQAbstractDialogLayoutItem* const parent = element.tryParent();
    if (parent != nullptr && accepts(*parent, entry)) {
        mpRegistry->loadElements(*parent, &element, d, false);
        sigLayoutChanged(element);
        return true;
    }
    return false;
}

void cQModelViewDialogEditorEdit::removeCurrent(bool copy) {
    cQAbstractDialogLayoutItem* const current = currentLayoutItem();
    if (current == nullptr || current->tryParent() == nullptr)
        return;
    if (copy)
        copyToClipboard(*current);
    // Out of the tree, alive while the receivers look at it.
    const kstd::tAutoPtr<cQAbstractDialogLayoutItem> removed = current->takeFromParent();
    sigItemRemoved(*removed);
}

void cQModelViewDialogEditorEdit::uiActRemove(bool) {
    try {
        removeCurrent(false);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorEdit::uiActRemove");
    }
}

void cQModelViewDialogEditorEdit::uiActCopy(bool) {
    try {
        const cQAbstractDialogLayoutItem* const current = currentLayoutItem();
        if (current == nullptr || current->tryParent() == nullptr)
            return;
        copyToClipboard(*current);
        updateActions(nullptr);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorEdit::uiActCopy");
    }
}

void cQModelViewDialogEditorEdit::uiActCut(bool) {
    try {
        removeCurrent(true);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorEdit::uiActCut");
    }
}

void cQModelViewDialogEditorEdit::uiActPaste(bool) {
    try {
        cQAbstractDialogLayoutItem* const current = currentLayoutItem();
        if (current == nullptr || mClipboard.empty())
            return;
        tClipboard::iterator newest = mClipboard.last();
        if (!pasteClipboardItem(*current, **newest))
            return;
        // Consumed: its action goes, and its digit is free for the next copy.
        delete (*newest)->action();
        mClipboard.erase(newest);
        --mCount;
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorEdit::uiActPaste");
    }
}

void cQModelViewDialogEditorEdit::uiMoveUp(bool) {
    try {
        cQAbstractDialogLayoutItem* const current = currentLayoutItem();
        if (current == nullptr)
            return;
        kpi::debugLine(cQModelViewDialogEditorEditModule, __LINE__, "MoveUp");
        current->moveUp();
        sigLayoutChanged(*current);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorEdit::uiMoveUp");
    }
}

void cQModelViewDialogEditorEdit::uiMoveDn(bool) {
    try {
        cQAbstractDialogLayoutItem* const current = currentLayoutItem();
        if (current == nullptr)
            return;
        current->moveDown();
        kpi::debugLine(cQModelViewDialogEditorEditModule, __LINE__, "MoveDn");
        sigLayoutChanged(*current);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorEdit::uiMoveDn");
    }
}

void cQModelViewDialogEditorEdit::uiMnuClipboardPaste(QAction* action) {
    try {
        cQAbstractDialogLayoutItem* const current = currentLayoutItem();
        if (current == nullptr)
            return;
        for (const cClipboardItem* const entry : mClipboard) {
            if (entry->action() == action) {
                (void)pasteClipboardItem(*current, *entry);
                return;
            }
        }
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorEdit::uiMnuClipboardPaste");
    }
}

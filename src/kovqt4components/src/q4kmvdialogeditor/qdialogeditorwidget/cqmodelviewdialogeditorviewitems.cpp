// The element palette: the menus of element types and the adding of new elements.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorviewitems.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tautoptr.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/celementregistry.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialoglayouttreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cabstractdialogitemfactory.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqabstractdialoglayoutitem.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

/// Whether element accepts elements of factory's type.
bool accepts(const cQAbstractDialogLayoutItem& element, const cAbstractDialogItemFactory& factory) {
    return element.acceptsChild(factory.elementKind(), factory.targetKind(),
                                factory.isTopLevelElement());
}

/// Whether element has a parent that accepts elements of factory's type.
bool parentAccepts(const cQAbstractDialogLayoutItem& element,
                   const cAbstractDialogItemFactory& factory) {
    const cQAbstractDialogLayoutItem* const parent = element.tryParent();
    return parent != nullptr && accepts(*parent, factory);
}

/// The key of the character c (an upper-case letter's key code is its ASCII code).
Qt::Key keyOf(char c) { return static_cast<Qt::Key>(static_cast<unsigned char>(c)); }

} // namespace

cQModelViewDialogEditorViewItems::cQModelViewDialogEditorViewItems(
    cKQ4KMVDataViewMgr& mgr, cQModelViewDialogLayoutTreeWidget& tree, cElementRegistry& registry,
    QMenu& appendMenu, QMenu& insertMenu)
    : mpMgr(&mgr), mpTree(&tree), mpRegistry(&registry), mpAppendMenu(&appendMenu),
      mpInsertMenu(&insertMenu) {
    mEntries.setGuardMode(kstd::tPtrList<tViewItemActions>::DeleteObject);
    mSubmenus.setGuardMode(kstd::tPtrList<QMenu>::DeleteObject);
    tree.sigItemActivated.connect(
        krmi::slotCall(*this, &cQModelViewDialogEditorViewItems::updateActions), 1);
}

cQModelViewDialogEditorViewItems::~cQModelViewDialogEditorViewItems() = default;

void cQModelViewDialogEditorViewItems::createMenus() {
    mEntries.clear();
    mpInsertMenu->clear();
    mpAppendMenu->clear();
    // clear() keeps submenus made by addMenu as hidden children: they go with the entries.
    mSubmenus.clear();
    kstd::tPtrList<QMenu> insertMenus;
    kstd::tPtrList<QMenu> appendMenus;
    kstd::cAsciiString known;
    bool any = false;
    for (const cAbstractDialogItemFactory* const factory : mpRegistry->factories()) {
        any = true;
        const QString name = qstr(factory->elementName());
        const kstd::cAsciiString category = factory->category();
        bool insertCreated = false;
        bool appendCreated = false;
        QMenu* const insertMenu = categoryMenu(*mpInsertMenu, insertMenus, category, insertCreated);
        QMenu* const appendMenu = categoryMenu(*mpAppendMenu, appendMenus, category, appendCreated);
        QAction* const insert = insertMenu->addAction(name);
        QAction* const append = appendMenu->addAction(name);
        (void)mEntries.guardedInsert(
            mEntries.end(),
            kstd::tAutoPtr<tViewItemActions>(new tViewItemActions{insert, append, factory}));
        if (insertCreated)
            connect(insertMenu, &QMenu::triggered, this,
                    &cQModelViewDialogEditorViewItems::uiMnuInsert);
        if (appendCreated)
            connect(appendMenu, &QMenu::triggered, this,
                    &cQModelViewDialogEditorViewItems::uiMnuAppend);
        char letter = 0;
        if (findShortCut(factory->elementName(), known, letter)) {
            insert->setShortcut(QKeySequence(Qt::AltModifier | keyOf(letter)));
            append->setShortcut(QKeySequence(keyOf(letter)));
            known += letter;
        }
    }
    for (QMenu* const menu : insertMenus)
        (void)mSubmenus.guardedInsert(mSubmenus.end(), kstd::tAutoPtr<QMenu>(menu));
    for (QMenu* const menu : appendMenus)
        (void)mSubmenus.guardedInsert(mSubmenus.end(), kstd::tAutoPtr<QMenu>(menu));
    mpInsertMenu->setEnabled(any);
    mpAppendMenu->setEnabled(any);
    updateActions(nullptr);
}

QMenu* cQModelViewDialogEditorViewItems::categoryMenu(QMenu& menu, kstd::tPtrList<QMenu>& menus,
                                                      const kstd::cAsciiString& category,
                                                      bool& created) {
    const QString title = qstr(category);
    for (QMenu* const known : menus)
        if (known->title() == title) {
            created = false;
            return known;
        }
    QMenu* const added = menu.addMenu(title);
    menus.insert(menus.end(), added);
    created = true;
    return added;
}

piVoid cQModelViewDialogEditorViewItems::updateActions(QTreeWidgetItem*) {
    const cQAbstractDialogLayoutItem* const current = currentLayoutItem();
    bool anyAppend = false;
    bool anyInsert = false;
    for (const tViewItemActions* const entry : mEntries) {
        const bool append = current != nullptr && (accepts(*current, *entry->factory) ||
                                                   parentAccepts(*current, *entry->factory));
        entry->appendAction->setEnabled(append);
        anyAppend = anyAppend || append;
        if (current != nullptr)
            entry->insertAction->setEnabled(current->tryParent() != nullptr
                                                ? parentAccepts(*current, *entry->factory)
                                                : accepts(*current, *entry->factory));
        anyInsert = anyInsert || (current != nullptr && entry->insertAction->isEnabled());
    }
    mpAppendMenu->setEnabled(anyAppend);
    mpInsertMenu->setEnabled(anyInsert);
    return {};
}

bool cQModelViewDialogEditorViewItems::findShortCut(kstd::cAsciiString sName,
                                                    kstd::cAsciiString& sKnown, char& sNew) {
    const char* const name = sName.c_str();
    const char* const letters = sKnown.c_str();
    for (unsigned int i = 0; i < sName.length(); ++i) {
        if (name[i] == ' ')
            continue;
        const char upper = kstd::cAsciiString::upperCase(name[i]);
        bool known = false;
        for (unsigned int k = 0; k < sKnown.length() && !known; ++k)
            known = kstd::cAsciiString::upperCase(letters[k]) == upper;
        if (!known) {
            sNew = upper;
            return true;
        }
    }
    return false;
}

cQAbstractDialogLayoutItem* cQModelViewDialogEditorViewItems::currentLayoutItem() const {
    return cQModelViewDialogLayoutTreeItem::elementOf(mpTree->currentItem());
}

void cQModelViewDialogEditorViewItems::uiMnuAppend(QAction* action) {
    try {
        cQAbstractDialogLayoutItem* const current = currentLayoutItem();
        if (current == nullptr)
            return;
        for (const tViewItemActions* const entry : mEntries) {
            if (entry->appendAction != action)
                continue;
            if (accepts(*current, *entry->factory)) {
                sigItemAppended(addElement(*entry->factory, *current, nullptr));
            } else if (parentAccepts(*current, *entry->factory)) {
                sigItemInserted(addElement(*entry->factory, *current->tryParent(), current));
            }
            return;
        }
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorViewItems::uiMnuAppend");
    }
}

void cQModelViewDialogEditorViewItems::uiMnuInsert(QAction* action) {
    try {
        cQAbstractDialogLayoutItem* const current = currentLayoutItem();
        if (current == nullptr)
            return;
        for (const tViewItemActions* const entry : mEntries) {
            if (entry->insertAction != action)
                continue;
            if (cQAbstractDialogLayoutItem* const parent = current->tryParent()) {
                sigItemInserted(addElement(*entry->factory, *parent, current));
            } else if (accepts(*current, *entry->factory)) {
                // The form itself: the new element goes first into it.
                cQAbstractDialogLayoutItem* const first =
                    current->children().empty() ? nullptr : *current->children().begin();
                sigItemInserted(addElement(*entry->factory, *current, first));
            }
            return;
        }
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQModelViewDialogEditorViewItems::uiMnuInsert");
    }
}

cQAbstractDialogLayoutItem&
cQModelViewDialogEditorViewItems::addElement(const cAbstractDialogItemFactory& factory,
                                             cQAbstractDialogLayoutItem& parent,
                                             cQAbstractDialogLayoutItem* before) {
    kstd::tAutoPtr<cQAbstractDialogLayoutItem> element = factory.createItem(&parent, mpMgr);
    cQAbstractDialogLayoutItem& added = *element;
    parent.insertChild(before, element);
    return added;
}

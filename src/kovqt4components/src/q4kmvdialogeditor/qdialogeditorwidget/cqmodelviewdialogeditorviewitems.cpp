// The element palette: the menus of element types and the adding of new elements.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorviewitems.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tautoptr.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/celementregistry.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialoglayouttreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/menuaccesskeys.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cabstractdialogitemfactory.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqabstractdialoglayoutitem.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <map>
#include <utility>

namespace {

constexpr const char* cPaletteContext = "cQModelViewDialogEditorViewItems";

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

/// The first child of element, or null.
cQAbstractDialogLayoutItem* firstOf(const cQAbstractDialogLayoutItem& element) {
    return element.children().empty() ? nullptr : *element.children().begin();
}

/// The child of element that accepts elements of factory's type (the box inside a group box),
/// or null.
cQAbstractDialogLayoutItem* childAccepting(const cQAbstractDialogLayoutItem& element,
                                           const cAbstractDialogItemFactory& factory) {
    for (cQAbstractDialogLayoutItem* const child : element.children())
        if (accepts(*child, factory))
            return child;
    return nullptr;
}

/// How the status tip names element: the form, or its element name.
QString placeName(const cQAbstractDialogLayoutItem& element) {
    return element.isRoot() ? cQModelViewDialogEditorViewItems::tr("the form")
                            : cQModelViewDialogEditorViewItems::shownName(element.elementName());
}

/// The key of the character c (an upper-case letter's key code is its ASCII code).
Qt::Key keyOf(char c) { return static_cast<Qt::Key>(static_cast<unsigned char>(c)); }

/// The menu's shortcut column showing key: a tab and the key's text; nothing without a key.
QString keyColumn(const QKeySequence& key) {
    return key.isEmpty() ? QString() : QLatin1Char('\t') + key.toString(QKeySequence::NativeText);
}

/// The letters A-Z and a-z of text, in order, for the search of a key letter.
kstd::cAsciiString lettersOf(const QString& text) {
    kstd::cAsciiString letters;
    for (const QChar c : text)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            letters += c.toLatin1();
    return letters;
}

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
    tree.installEventFilter(this);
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
    // The access keys given out in each menu.
    std::map<const QMenu*, QString> accessKeys;
    // The letters of the keys given out: alone (and with Alt), and with Shift (and Alt and
    // Shift). The menu bar's letters stay free: Alt and one of them opens its menu.
    kstd::cAsciiString known = mReservedLetters;
    kstd::cAsciiString knownShifted;
    static const kstd::cAsciiString cAlphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    bool any = false;
    for (const cAbstractDialogItemFactory* const factory : mpRegistry->factories()) {
        any = true;
        // The names and groups in the user's language, the key letters from the shown name,
        // else any free letter.
        const QString name = shownName(factory->elementName());
        const kstd::cAsciiString letters = lettersOf(name);
        char letter = 0;
        Qt::KeyboardModifiers shift = Qt::NoModifier;
        if (findShortCut(letters, known, letter) || findShortCut(cAlphabet, known, letter)) {
            known += letter;
        } else if (findShortCut(letters, knownShifted, letter) ||
                   findShortCut(cAlphabet, knownShifted, letter)) {
            knownShifted += letter;
            shift = Qt::ShiftModifier;
        }
        const kstd::cAsciiString category = factory->category();
        bool insertCreated = false;
        bool appendCreated = false;
        QMenu* const insertMenu = categoryMenu(*mpInsertMenu, insertMenus, category,
                                               accessKeys[mpInsertMenu], insertCreated);
        QMenu* const appendMenu = categoryMenu(*mpAppendMenu, appendMenus, category,
                                               accessKeys[mpAppendMenu], appendCreated);
        // The keys are shown beside the names, no shortcuts of the actions: a menu opened by
        // its Alt key would take them before its own access keys. eventFilter takes them.
        const QKeySequence appendKey =
            letter != 0 ? QKeySequence(shift | keyOf(letter)) : QKeySequence();
        const QKeySequence insertKey =
            letter != 0 ? QKeySequence(Qt::AltModifier | shift | keyOf(letter)) : QKeySequence();
        QAction* const insert = insertMenu->addAction(
            kformdesigner::withAccessKey(name, accessKeys[insertMenu], letter) +
            keyColumn(insertKey));
        QAction* const append = appendMenu->addAction(
            kformdesigner::withAccessKey(name, accessKeys[appendMenu], letter) +
            keyColumn(appendKey));
        (void)mEntries.guardedInsert(mEntries.end(),
                                     kstd::tAutoPtr<tViewItemActions>(new tViewItemActions{
                                         insert, append, factory, appendKey, insertKey}));
        if (insertCreated)
            connect(insertMenu, &QMenu::triggered, this,
                    &cQModelViewDialogEditorViewItems::uiMnuInsert);
        if (appendCreated)
            connect(appendMenu, &QMenu::triggered, this,
                    &cQModelViewDialogEditorViewItems::uiMnuAppend);
    }
    for (QMenu* const menu : insertMenus)
        (void)mSubmenus.guardedInsert(mSubmenus.end(), kstd::tAutoPtr<QMenu>(menu));
    for (QMenu* const menu : appendMenus)
        (void)mSubmenus.guardedInsert(mSubmenus.end(), kstd::tAutoPtr<QMenu>(menu));
    mpInsertMenu->setEnabled(any);
    mpAppendMenu->setEnabled(any);
    updateActions(nullptr);
}

void cQModelViewDialogEditorViewItems::addFormView(QWidget& view) { view.installEventFilter(this); }

QAction* cQModelViewDialogEditorViewItems::actionOfKey(const QEvent& event) const {
    const QKeySequence pressed(static_cast<const QKeyEvent&>(event).keyCombination());
    for (const tViewItemActions* const entry : mEntries)
        for (const auto& [action, key] : {std::pair{entry->insertAction, entry->insertKey},
                                          std::pair{entry->appendAction, entry->appendKey}})
            if (action->isEnabled() && !key.isEmpty() && key == pressed)
                return action;
    return nullptr;
}

bool cQModelViewDialogEditorViewItems::eventFilter(QObject* watched, QEvent* event) {
    // An open menu takes its own keys, though a form view may keep the focus.
    if (QApplication::activePopupWidget() != nullptr)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride && actionOfKey(*event) != nullptr) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        if (QAction* const action = actionOfKey(*event)) {
            action->trigger();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QMenu* cQModelViewDialogEditorViewItems::categoryMenu(QMenu& menu, kstd::tPtrList<QMenu>& menus,
                                                      const kstd::cAsciiString& category,
                                                      QString& accessKeys, bool& created) {
    const QString key = qstr(category);
    for (QMenu* const known : menus)
        if (known->objectName() == key) {
            created = false;
            return known;
        }
    QMenu* const added = menu.addMenu(kformdesigner::withAccessKey(
        QCoreApplication::translate(cPaletteContext, category.c_str()), accessKeys, 0));
    added->setObjectName(key);
    menus.insert(menus.end(), added);
    created = true;
    return added;
}

QString cQModelViewDialogEditorViewItems::shownName(const kstd::cAsciiString& elementName) {
    return QCoreApplication::translate(cPaletteContext, elementName.c_str());
}

void cQModelViewDialogEditorViewItems::setReservedLetters(const QString& letters) {
    mReservedLetters = lettersOf(letters.toUpper());
}

QString cQModelViewDialogEditorViewItems::placeText(const tPlace& place,
                                                    const cAbstractDialogItemFactory& factory) {
    const QString added = shownName(factory.elementName());
    if (place.parent == nullptr)
        return tr("%1 cannot go here").arg(added);
    const QString parent = placeName(*place.parent);
    if (place.box != nullptr)
        return tr("Adds %1 into a new %2 in %3")
            .arg(added, shownName(place.box->elementName()), parent);
    if (place.before != nullptr)
        return tr("Adds %1 into %2, in front of %3").arg(added, parent, placeName(*place.before));
    return tr("Adds %1 into %2").arg(added, parent);
}

piVoid cQModelViewDialogEditorViewItems::updateActions(QTreeWidgetItem*) {
    cQAbstractDialogLayoutItem* const current = currentLayoutItem();
    bool anyAppend = false;
    bool anyInsert = false;
    for (const tViewItemActions* const entry : mEntries) {
        const tPlace appendAt =
            current != nullptr ? appendPlace(*current, *entry->factory) : tPlace{};
        const tPlace insertAt =
            current != nullptr ? insertPlace(*current, *entry->factory) : tPlace{};
        const bool append = appendAt.parent != nullptr;
        const bool insert = insertAt.parent != nullptr;
        // The status bar says where the element goes before it is added.
        entry->appendAction->setStatusTip(placeText(appendAt, *entry->factory));
        entry->insertAction->setStatusTip(placeText(insertAt, *entry->factory));
        entry->appendAction->setEnabled(append);
        entry->insertAction->setEnabled(insert);
        anyAppend = anyAppend || append;
        anyInsert = anyInsert || insert;
    }
    mpAppendMenu->setEnabled(anyAppend);
    mpInsertMenu->setEnabled(anyInsert);
    return {};
}

cQModelViewDialogEditorViewItems::tPlace
cQModelViewDialogEditorViewItems::appendPlace(cQAbstractDialogLayoutItem& current,
                                              const cAbstractDialogItemFactory& factory) const {
    if (accepts(current, factory))
        return {&current, nullptr, nullptr};
    // Into the chosen box where the element can go: the box inside it, or a new one.
    if (cQAbstractDialogLayoutItem* const inner = childAccepting(current, factory))
        return {inner, nullptr, nullptr};
    if (const tPlace boxed = boxPlace(current, factory); boxed.parent != nullptr)
        return boxed;
    if (parentAccepts(current, factory))
        return {current.tryParent(), &current, nullptr};
    return {};
}

cQModelViewDialogEditorViewItems::tPlace
cQModelViewDialogEditorViewItems::insertPlace(cQAbstractDialogLayoutItem& current,
                                              const cAbstractDialogItemFactory& factory) const {
    if (parentAccepts(current, factory))
        return {current.tryParent(), &current, nullptr};
    if (accepts(current, factory))
        return {&current, firstOf(current), nullptr};
    return boxPlace(current, factory);
}

cQModelViewDialogEditorViewItems::tPlace
cQModelViewDialogEditorViewItems::boxPlace(cQAbstractDialogLayoutItem& current,
                                           const cAbstractDialogItemFactory& factory) const {
    if (!current.children().empty())
        return {};
    const cAbstractDialogItemFactory* found = nullptr;
    for (const cAbstractDialogItemFactory* const box : mpRegistry->factories()) {
        if (!box->isTopLevelElement() || !accepts(current, *box))
            continue;
        // The box's element decides what it takes; it is made to be asked only.
        const kstd::tAutoPtr<cQAbstractDialogLayoutItem> probe = box->createItem(&current, mpMgr);
        if (!accepts(*probe, factory))
            continue;
        if (found == nullptr || box->elementTypeName() == "VBox")
            found = box;
    }
    return found != nullptr ? tPlace{&current, nullptr, found} : tPlace{};
}

void cQModelViewDialogEditorViewItems::addAt(const tPlace& place,
                                             const cAbstractDialogItemFactory& factory,
                                             const cQAbstractDialogLayoutItem& current,
                                             bool appending) {
    if (place.parent == nullptr)
        return;
    if (place.box != nullptr) {
        cQAbstractDialogLayoutItem& box = addElement(*place.box, *place.parent, nullptr);
        sigItemInserted(addElement(factory, box, nullptr));
    } else if (appending && place.parent == &current && place.before == nullptr) {
        sigItemAppended(addElement(factory, *place.parent, nullptr));
    } else {
        sigItemInserted(addElement(factory, *place.parent, place.before));
    }
}

bool cQModelViewDialogEditorViewItems::findShortCut(kstd::cAsciiString sName,
                                                    kstd::cAsciiString& sKnown, char& sNew) {
    const char* const name = sName.c_str();
    const char* const letters = sKnown.c_str();
    for (unsigned int i = 0; i < sName.length(); ++i) {
        const char upper = kstd::cAsciiString::upperCase(name[i]);
        if (upper < 'A' || upper > 'Z')
            continue;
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
        for (const tViewItemActions* const entry : mEntries)
            if (entry->appendAction == action) {
                addAt(appendPlace(*current, *entry->factory), *entry->factory, *current, true);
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
        for (const tViewItemActions* const entry : mEntries)
            if (entry->insertAction == action) {
                addAt(insertPlace(*current, *entry->factory), *entry->factory, *current, false);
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

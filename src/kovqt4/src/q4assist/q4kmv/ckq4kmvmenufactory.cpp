// The menu builder: a QMenu, or the menus of a menu bar, from a form of type Menu.
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenufactory.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kovqt4/src/q4assist/ckq4exceptions.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4formentries.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenuviewitemdata.h"

#include <QMenu>
#include <QMenuBar>

cKQ4KMVMenuFactory::cKQ4KMVMenuFactory(cKQ4KMVDataViewMgr& mgr, kucs::cLILocale& locale,
                                       const kio::cSearchPaths* paths) noexcept
    : cKQ4KMVFormFactoryBase(mgr, locale, paths) {}

cKQ4KMVMenuFactory::cKQ4KMVMenuFactory(const cKQ4KMVMenuFactory& other) noexcept = default;

cKQ4KMVMenuFactory::~cKQ4KMVMenuFactory() = default;

kstd::tAutoPtr<QMenu> cKQ4KMVMenuFactory::createMenu(QWidget* parent,
                                                     kmva::cDVDataViewArgList& args,
                                                     ksa::cAbstractDeserializer& form) {
    cKQ4KMVMenuViewItemData item(nullptr, parent, mLocale, mpPaths);
    unsigned int depth = 0;
    try {
        form.findLabel(cKQ4FormEntries::viewElementLabel());
        createElementsRecursive(item, args, form, depth, true);
        return kstd::tAutoPtr<QMenu>(&item.parentMenu());
    } catch (...) {
        delete item.hasParentMenu(); // the top menu and what it holds
        throw;
    }
}

void cKQ4KMVMenuFactory::createMenuTo(QMenuBar& menuBar, kmva::cDVDataViewArgList& args,
                                      ksa::cAbstractDeserializer& form) {
    cKQ4KMVMenuViewItemData item(nullptr, &menuBar, mLocale, mpPaths);
    unsigned int depth = 0;
    form.findLabel(cKQ4FormEntries::viewElementLabel());
    bool firstList = true;
    while (firstList || (!form.eoc() &&
                         cKQ4FormEntries::next(form, cKQ4FormEntries::viewElementLabel(), false))) {
        firstList = false;
        ksa::cContext list(form.getContext(nullptr));
        bool first = true;
        while (!form.eoc() && cKQ4FormEntries::next(form, cKQ4FormEntries::elementLabel(), first)) {
            first = false;
            const kstd::cAsciiString type = form.getNextContextTypeName();
            ksa::cContext properties(form.getContext(nullptr));
            createExternalElement(item, type, args, form, depth);
            if (QMenu* const menu = item.hasParentMenu()) {
                menuBar.addMenu(menu);
                item.setParentMenu(nullptr);
            }
            properties.release();
        }
        list.release();
    }
}

void cKQ4KMVMenuFactory::insertMenu(cKQ4KMVMenuViewItemData& item, kmva::cDVDataViewArgList& args,
                                    ksa::cAbstractDeserializer& form) {
    unsigned int depth = 0;
    form.findLabel(cKQ4FormEntries::viewElementLabel());
    createElementsRecursive(item, args, form, depth, true);
}

void cKQ4KMVMenuFactory::createElementsRecursive(cKQ4KMVMenuViewItemData& item,
                                                 kmva::cDVDataViewArgList& args,
                                                 ksa::cAbstractDeserializer& form,
                                                 unsigned int& depth, bool labelTaken) {
    const cKQ4FormEntries::cLevel level(depth);
    if (depth > cMaxDepth)
        cKQ4Exceptions::throwMenuTooDeep(cMaxDepth);
    forEachEntry(form, labelTaken, [&](const kstd::cAsciiString& type) {
        createExternalElement(item, type, args, form, depth);
    });
}

void cKQ4KMVMenuFactory::createExternalElement(cKQ4KMVMenuViewItemData& item,
                                               const kstd::cAsciiString& type,
                                               kmva::cDVDataViewArgList& args,
                                               ksa::cAbstractDeserializer& form,
                                               unsigned int& depth) {
    const cKQ4KMVAbstractMVItemFactory& factory = mMgr.dataViewElementExtension(type);
    const unsigned int kind = factory.structureType();
    if (kind > 6)
        cKQ4Exceptions::throwUnsupportedMenuItem(kind, type);
    if (kind == 2 || kind == 3) {
        factory.create(item, mMgr, args, form);
        return;
    }
    cKQ4KMVMenuViewItemData inner(item);
    try {
        factory.create(inner, mMgr, args, form);
        createElementsRecursive(inner, args, form, depth, false);
    } catch (...) {
        // A top menu belongs to no menu yet: it goes with the failed build. Sub-menus go with
        // the menu that holds them.
        if (item.hasParentMenu() == nullptr)
            delete inner.hasParentMenu();
        throw;
    }
    if (item.hasParentMenu() == nullptr)
        item.setParentMenu(&inner.parentMenu());
}

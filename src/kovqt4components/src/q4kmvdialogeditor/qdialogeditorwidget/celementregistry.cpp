// The element registry: the designer's factories and the element records.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/celementregistry.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tautoptr.h"
#include "kovqt4/src/q4assist/ckq4nameindex.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/cquidataviewitemextension.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cexternaldialogitemfactory.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cformdesignerexceptions.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqabstractdialoglayoutitem.h"

/// The factories by element type name; the first of equal names wins.
class cElementRegistry::cIndex : public tKQ4NameIndex<cAbstractDialogItemFactory> {};

cElementRegistry::cElementRegistry(cKQ4KMVDataViewMgr& mgr)
    : mMgr(mgr), mpIndex(std::make_unique<cIndex>()) {
    mFactories.setGuardMode(tFactories::DeleteObject);
}

cElementRegistry::~cElementRegistry() = default;

void cElementRegistry::reloadFactories() {
    tFactories factories;
    factories.setGuardMode(tFactories::DeleteObject);
    auto index = std::make_unique<cIndex>();
    for (const cQUIDataViewItemExtension* const extension : mMgr.dataViewElementExtensions()) {
        const cAbstractDialogItemFactory* const factory = factories.guardedInsert(
            factories.end(), kstd::tAutoPtr<cAbstractDialogItemFactory>(
                                 new cExternalDialogItemFactory(extension->factory())));
        index->add(factory->elementTypeName(), *factory);
    }
    mFactories.swapWithOwnership(factories);
    mpIndex.swap(index);
}

const cAbstractDialogItemFactory*
cElementRegistry::tryFindFactory(const kstd::cAsciiString& type) const {
    return mpIndex->find(type);
}

void cElementRegistry::storeElement(const cQAbstractDialogLayoutItem& element,
                                    ksa::cAbstractSerializer& s) const {
    s.newLabel("ViewElement");
    ksa::cContext entry(s.newContext("ViewElement"));
    s.newLabel("Element");
    const kstd::cAsciiString type = element.elementTypeName();
    ksa::cContext properties(s.newContext(type.c_str()));
    element.store(s);
    for (const cQAbstractDialogLayoutItem* const child : element.children())
        storeElement(*child, s);
    properties.release();
    entry.release();
}

void cElementRegistry::loadElements(cQAbstractDialogLayoutItem& parent,
                                    cQAbstractDialogLayoutItem* before,
                                    ksa::cAbstractDeserializer& d, bool tolerant,
                                    kstd::tList<kstd::cAsciiString>* skipped) const {
    if (!d.tryFindLabel("ViewElement"))
        return;
    // Further records must follow directly: a search for them would start over at the
    // context's first record once none is left behind the position.
    do {
        loadRecord(parent, before, d, tolerant, skipped);
    } while (!d.eoc() && d.isLabel() && d.getNextLabelName() == "ViewElement");
}

void cElementRegistry::loadRecord(cQAbstractDialogLayoutItem& parent,
                                  cQAbstractDialogLayoutItem* before, ksa::cAbstractDeserializer& d,
                                  bool tolerant, kstd::tList<kstd::cAsciiString>* skipped) const {
    kstd::cAsciiString type;
    try {
        ksa::cContext entry(d.getContext("ViewElement"));
        d.findLabel("Element");
        type = d.getNextContextTypeName();
        ksa::cContext properties(d.getContext(nullptr));
        if (const cAbstractDialogItemFactory* const factory = tryFindFactory(type)) {
            kstd::tAutoPtr<cQAbstractDialogLayoutItem> item =
                factory->createItem(&parent, parent.context());
            item->load(d);
            loadElements(*item, nullptr, d, tolerant, skipped);
            parent.insertChild(before, item);
        } else if (!tolerant) {
            cFormDesignerExceptions::throwElementNotLoaded(type);
        } else if (skipped != nullptr) {
            skipped->insert(skipped->end(), type);
        }
        properties.release();
        entry.release();
    } catch (const kstd::cAbstractException& e) {
        cFormDesignerExceptions::throwUnableToLoadDialog(type, e);
    }
}

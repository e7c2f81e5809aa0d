// The tool-bar builder: a QToolBar from a form of type ToolBar.
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarfactory.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4formentries.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarviewitemdata.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/cdvforminfo.h"

#include <QToolBar>

cKQ4KMVToolbarFactory::cKQ4KMVToolbarFactory(cKQ4KMVDataViewMgr& mgr, kucs::cLILocale& locale,
                                             const kio::cSearchPaths* paths) noexcept
    : cKQ4KMVFormFactoryBase(mgr, locale, paths) {}

cKQ4KMVToolbarFactory::cKQ4KMVToolbarFactory(const cKQ4KMVToolbarFactory& other) noexcept = default;

cKQ4KMVToolbarFactory::~cKQ4KMVToolbarFactory() = default;

kstd::tAutoPtr<QToolBar> cKQ4KMVToolbarFactory::createToolBar(QWidget* parent,
                                                              kmva::cDVDataViewArgList& args,
                                                              ksa::cAbstractDeserializer& form) {
    cKQ4KMVToolbarViewItemData item(parent, mLocale, mpPaths);
    try {
        const kmva::cDVFormInfo info(form);
        form.findLabel(cKQ4FormEntries::viewElementLabel());
        createElementsRecursive(item, args, form, true);
        QToolBar& toolBar = item.toolBar();
        toolBar.setWindowTitle(qstr(info.name()));
        return kstd::tAutoPtr<QToolBar>(&toolBar);
    } catch (...) {
        delete item.hasToolBar();
        throw;
    }
}

void cKQ4KMVToolbarFactory::createElementsRecursive(cKQ4KMVToolbarViewItemData& item,
                                                    kmva::cDVDataViewArgList& args,
                                                    ksa::cAbstractDeserializer& form,
                                                    bool labelTaken) {
    forEachEntry(form, labelTaken, [&](const kstd::cAsciiString& type) {
        createExternalElement(item, type, args, form);
    });
}

void cKQ4KMVToolbarFactory::createExternalElement(cKQ4KMVToolbarViewItemData& item,
                                                  const kstd::cAsciiString& type,
                                                  kmva::cDVDataViewArgList& args,
                                                  ksa::cAbstractDeserializer& form) {
    const cKQ4KMVAbstractMVItemFactory& factory = mMgr.dataViewElementExtension(type);
    const unsigned int kind = factory.structureType();
    if (kind > 6)
        return;
    factory.create(item, mMgr, args, form);
    if (kind != 2 && kind != 3 && kind != 4)
        createElementsRecursive(item, args, form, false);
}

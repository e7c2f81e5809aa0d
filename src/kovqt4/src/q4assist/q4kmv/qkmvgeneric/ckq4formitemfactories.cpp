// The spacer, the tool-bar container, the menu separator and the menu insert.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4formitemfactories.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kovqt4/src/q4assist/ckq4exceptions.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4formentries.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenufactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenuviewitemdata.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarviewitemdata.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4emptyviewproperties.h"
#include "mva2/kov_mva/view/std/cdvstdmenuinsertproperties.h"

#include <QBoxLayout>
#include <QMenu>
#include <QToolBar>

namespace {

constexpr int cSpacerStretch = 255;

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties> emptyProperties(const char* type) {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new cKQ4EmptyViewProperties(type));
}

} // namespace

cKQ4SpacerItemFactory::cKQ4SpacerItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4StaticItemFactory(frame, {3, 1, false, "Groups", "Spacer", "Spacer"}) {}

cKQ4SpacerItemFactory::~cKQ4SpacerItemFactory() = default;

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cKQ4SpacerItemFactory::createDefaultProperties() const {
    return emptyProperties("Spacer");
}

void cKQ4SpacerItemFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr&,
                                   kmva::cDVDataViewArgList&, ksa::cAbstractDeserializer&) const {
    // Elements stretch by their layout parameters (1 by default): the spacer takes the free
    // space as far as the largest stretch an element can have.
    item.dialogData().parentLayout().addStretch(cSpacerStretch);
}

cKQ4ToolBarItemFactory::cKQ4ToolBarItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4StaticItemFactory(frame, {5, 3, true, "ToolBar", "Tool Bar", "ToolBar"}) {}

cKQ4ToolBarItemFactory::~cKQ4ToolBarItemFactory() = default;

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cKQ4ToolBarItemFactory::createDefaultProperties() const {
    return emptyProperties("ToolBar");
}

void cKQ4ToolBarItemFactory::create(cKQ4KMVAbstractMVIData& data, cKQ4KMVDataViewMgr&,
                                    kmva::cDVDataViewArgList&, ksa::cAbstractDeserializer&) const {
    cKQ4KMVToolbarViewItemData& item = data.toolBarData();
    if (item.hasToolBar() == nullptr)
        item.setToolBar(new QToolBar(item.hasParentWidget()));
}

cKQ4MenuSeparatorItemFactory::cKQ4MenuSeparatorItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4StaticItemFactory(frame, {3, 2, false, "Menus", "Separator", "MenuSeparator"}) {}

cKQ4MenuSeparatorItemFactory::~cKQ4MenuSeparatorItemFactory() = default;

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cKQ4MenuSeparatorItemFactory::createDefaultProperties() const {
    return emptyProperties("MenuSeparator");
}

void cKQ4MenuSeparatorItemFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr&,
                                          kmva::cDVDataViewArgList&,
                                          ksa::cAbstractDeserializer&) const {
    item.menuData().parentMenu().addSeparator();
}

cKQ4MenuInsertItemFactory::cKQ4MenuInsertItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4StaticItemFactory(frame, {3, 2, false, "Menus", "Menu Insert", "MenuInsert"}) {}

cKQ4MenuInsertItemFactory::~cKQ4MenuInsertItemFactory() = default;

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cKQ4MenuInsertItemFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new kmva::cDVStdMenuInsertProperties);
}

void cKQ4MenuInsertItemFactory::create(cKQ4KMVAbstractMVIData& data, cKQ4KMVDataViewMgr& mgr,
                                       kmva::cDVDataViewArgList& args,
                                       ksa::cAbstractDeserializer& properties) const {
    cKQ4KMVMenuViewItemData& item = data.menuData();
    kmva::cDVStdMenuInsertProperties insert;
    insert.load(properties);
    if (insert.mReferenced.value().length() == 0)
        return;
    const cKQ4FormEntries::cLevel level(mDepth); // inserts being built, one in the other
    if (mDepth > cKQ4KMVMenuFactory::cMaxDepth)
        cKQ4Exceptions::throwMenuTooDeep(cKQ4KMVMenuFactory::cMaxDepth);
    const kstd::tAutoPtr<ksa::cAbstractDeserializer> form =
        mgr.openForm(insert.mReferenced.value(), &item.searchPaths());
    cKQ4KMVMenuFactory builder(mgr, item.liLocale(), &item.searchPaths());
    builder.insertMenu(item, args, *form);
}

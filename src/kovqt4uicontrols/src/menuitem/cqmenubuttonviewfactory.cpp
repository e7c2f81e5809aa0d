// The factory of the menu item plug-in, and the library's entries.
#include "kovqt4uicontrols/src/menuitem/cqmenubuttonviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenuviewitemdata.h"
#include "kovqt4uicontrols/src/menuitem/cqmenubuttonviewelement.h"
#include "mva2/kov_mva/view/std/cdvstdmenuitemviewproperties.h"

cQMenuButtonViewFactory::cQMenuButtonViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQMenuButtonViewFactory::~cQMenuButtonViewFactory() = default;

unsigned int cQMenuButtonViewFactory::structureType() const { return 3; }

unsigned int cQMenuButtonViewFactory::targetType() const { return 2; }

bool cQMenuButtonViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQMenuButtonViewFactory::categoryName() const { return "Menus"; }

kstd::cAsciiString cQMenuButtonViewFactory::displayName() const { return "Menu Item"; }

kstd::cAsciiString cQMenuButtonViewFactory::elementTypeName() const {
    return kmva::cDVStdMenuItemViewProperties::staticTypeName();
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQMenuButtonViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new kmva::cDVStdMenuItemViewProperties);
}

void cQMenuButtonViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                     kmva::cDVDataViewArgList& args,
                                     ksa::cAbstractDeserializer& properties) const {
    kmva::cDVStdMenuItemViewProperties menuItem;
    menuItem.load(properties);
    // The menu owns the element as its Qt child.
    (void)new cQMenuButtonViewElement(item.menuData().parentMenu(), mgr, args, item.liLocale(),
                                      item.searchPaths(), menuItem);
}

kstd::cAsciiString cQMenuButtonViewFactory::description() const {
    return "Provides a model driven menu item.";
}

KOV_VIEW_PLUGIN(cQMenuButtonViewFactory)

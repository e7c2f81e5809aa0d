// The factory of the menu dock plug-in, and the library's entries.
#include "kovqt4uicontrols/src/menudock/cqmenudockitemfactory.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenuviewitemdata.h"
#include "kovqt4/src/q4assist/q4kmv/cq4kmvabstractappbinding.h"
#include "kovqt4uicontrols/src/menudock/cmenudockaction.h"
#include "kovqt4uicontrols/src/menudock/cmenudockmenu.h"
#include "kovqt4uicontrols/src/menudock/cqmenudockproperties.h"

cQMenuDockItemFactory::cQMenuDockItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQMenuDockItemFactory::~cQMenuDockItemFactory() = default;

unsigned int cQMenuDockItemFactory::structureType() const { return 6; }

unsigned int cQMenuDockItemFactory::targetType() const { return 2; }

bool cQMenuDockItemFactory::acceptsChildElements() const { return true; }

kstd::cAsciiString cQMenuDockItemFactory::categoryName() const { return "Docks"; }

kstd::cAsciiString cQMenuDockItemFactory::displayName() const { return "Menu Dock"; }

kstd::cAsciiString cQMenuDockItemFactory::elementTypeName() const {
    return cQMenuDockProperties::staticTypeName();
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQMenuDockItemFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new cQMenuDockProperties);
}

void cQMenuDockItemFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                   kmva::cDVDataViewArgList& args,
                                   ksa::cAbstractDeserializer& properties) const {
    cQMenuDockProperties set;
    set.load(properties);
    cKQ4KMVMenuViewItemData& target = item.menuData();
    cQ4KMVAbstractAppBinding::tSigFindMenu& findMenu = mgr.appBinding().abSigFindMenu();
    if (QMenu* const parent = target.hasParentMenu()) {
        // The parent menu owns the action as its Qt child.
        auto* const action = new cMenuDockAction(*parent, set, args, mgr, item.liLocale());
        findMenu.connect(krmi::slotCall(*action, &cMenuDockAction::sltFindMenu), 1);
        return;
    }
    auto* const menu = new cMenuDockMenu(target.hasParentWidget(), set, args, mgr, item.liLocale());
    findMenu.connect(krmi::slotCall(*menu, &cMenuDockMenu::sltFindMenu), 1);
    target.setParentMenu(menu);
}

kstd::cAsciiString cQMenuDockItemFactory::description() const {
    return "Provides an application wide place for menus.";
}

KOV_VIEW_PLUGIN(cQMenuDockItemFactory)

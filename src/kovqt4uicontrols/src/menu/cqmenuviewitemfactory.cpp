// The factory of the menu plug-in, and the library's entries.
#include "kovqt4uicontrols/src/menu/cqmenuviewitemfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenuviewitemdata.h"
#include "kovqt4uicontrols/src/menu/cqmenuviewelementview.h"
#include "mva2/kov_mva/view/std/cdvstdmenuviewproperties.h"

#include <QIcon>

cQMenuViewItemFactory::cQMenuViewItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQMenuViewItemFactory::~cQMenuViewItemFactory() = default;

unsigned int cQMenuViewItemFactory::structureType() const { return 6; }

unsigned int cQMenuViewItemFactory::targetType() const { return 2; }

bool cQMenuViewItemFactory::acceptsChildElements() const { return true; }

kstd::cAsciiString cQMenuViewItemFactory::categoryName() const { return "Menus"; }

kstd::cAsciiString cQMenuViewItemFactory::displayName() const { return "Menu"; }

kstd::cAsciiString cQMenuViewItemFactory::elementTypeName() const {
    return kmva::cDVStdMenuViewProperties::staticTypeName();
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQMenuViewItemFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new kmva::cDVStdMenuViewProperties);
}

void cQMenuViewItemFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                   kmva::cDVDataViewArgList& args,
                                   ksa::cAbstractDeserializer& properties) const {
    kmva::cDVStdMenuViewProperties menuProperties;
    menuProperties.load(properties);
    const QIcon icon = cQMenuViewElementView::iconOf(menuProperties.mPixmap.value());
    cKQ4KMVMenuViewItemData& target = item.menuData();
    cQMenuViewElementView* menu = nullptr;
    if (QMenu* const parent = target.hasParentMenu()) {
        menu = new cQMenuViewElementView(parent, mgr, args, item.liLocale(), menuProperties);
        parent->addMenu(menu);
    } else {
        menu = new cQMenuViewElementView(target.hasParentWidget(), mgr, args, item.liLocale(),
                                         menuProperties);
    }
    menu->setIcon(icon);
    target.setParentMenu(menu);
}

kstd::cAsciiString cQMenuViewItemFactory::description() const { return "Provides a menu."; }

KOV_VIEW_PLUGIN(cQMenuViewItemFactory)

// The factory of the LED plug-in, and the library's entries.
#include "kovqt4uicontrols/src/led/lamp/cqledviewitemfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/led/cqledviewelementwidget.h"
#include "kovqt4uicontrols/src/led/cqledviewproperties.h"

cQLEDViewItemFactory::cQLEDViewItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQLEDViewItemFactory::~cQLEDViewItemFactory() = default;

unsigned int cQLEDViewItemFactory::structureType() const { return 3; }

unsigned int cQLEDViewItemFactory::targetType() const { return 1; }

bool cQLEDViewItemFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQLEDViewItemFactory::categoryName() const { return "Display"; }

kstd::cAsciiString cQLEDViewItemFactory::displayName() const { return "LED"; }

kstd::cAsciiString cQLEDViewItemFactory::elementTypeName() const {
    return kmva::cQLEDViewProperties::staticTypeName();
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQLEDViewItemFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new kmva::cQLEDViewProperties);
}

void cQLEDViewItemFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                  kmva::cDVDataViewArgList& args,
                                  ksa::cAbstractDeserializer& properties) const {
    kmva::cQLEDViewProperties led;
    led.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    dialog.addViewElement(new cQLEDViewElementWidget(&dialog.parentWidget(), mgr, args,
                                                     item.liLocale(), item.searchPaths(), led));
}

kstd::cAsciiString cQLEDViewItemFactory::description() const {
    return "Provides a model based led.";
}

KOV_VIEW_PLUGIN(cQLEDViewItemFactory)

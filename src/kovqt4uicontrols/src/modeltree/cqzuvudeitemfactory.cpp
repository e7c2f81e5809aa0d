// The factory of the data-model tree plug-in, and the library's entries.
#include "kovqt4uicontrols/src/modeltree/cqzuvudeitemfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/modeltree/cqzuvudeelementwidget.h"

cQZUVudeItemFactory::cQZUVudeItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQZUVudeItemFactory::~cQZUVudeItemFactory() = default;

unsigned int cQZUVudeItemFactory::structureType() const { return 3; }

unsigned int cQZUVudeItemFactory::targetType() const { return 1; }

bool cQZUVudeItemFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQZUVudeItemFactory::categoryName() const { return "Display"; }

kstd::cAsciiString cQZUVudeItemFactory::displayName() const { return "ModelViewTree"; }

kstd::cAsciiString cQZUVudeItemFactory::elementTypeName() const { return "ModelViewTree"; }

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQZUVudeItemFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new kmva::cQZUVudeViewProperties);
}

void cQZUVudeItemFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                 kmva::cDVDataViewArgList& args,
                                 ksa::cAbstractDeserializer& properties) const {
    kmva::cQZUVudeViewProperties set;
    set.load(properties);
    const kmva::cQZUVudeViewProperties copy(set);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    dialog.addViewElement(
        new cQZUVudeElementWidget(&dialog.parentWidget(), item.liLocale(), copy, args, mgr));
}

kstd::cAsciiString cQZUVudeItemFactory::description() const {
    return "Provides a model based tree view.";
}

KOV_VIEW_PLUGIN(cQZUVudeItemFactory)

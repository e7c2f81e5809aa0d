// The factory of the progress bar plug-in, and the library's entries.
#include "kovqt4uicontrols/src/progress/bar/cqpbviewitemfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/progress/cqpbviewelementwidget.h"
#include "kovqt4uicontrols/src/progress/cqpbviewproperties.h"

cQPBViewItemFactory::cQPBViewItemFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQPBViewItemFactory::~cQPBViewItemFactory() = default;

unsigned int cQPBViewItemFactory::structureType() const { return 3; }

unsigned int cQPBViewItemFactory::targetType() const { return 1; }

bool cQPBViewItemFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQPBViewItemFactory::categoryName() const { return "Display"; }

kstd::cAsciiString cQPBViewItemFactory::displayName() const { return "ProgressBar"; }

kstd::cAsciiString cQPBViewItemFactory::elementTypeName() const {
    return cQPBViewProperties::staticTypeName();
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQPBViewItemFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new cQPBViewProperties);
}

void cQPBViewItemFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                 kmva::cDVDataViewArgList& args,
                                 ksa::cAbstractDeserializer& properties) const {
    cQPBViewProperties bar;
    bar.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    dialog.addViewElement(new cQPBViewElementWidget(&dialog.parentWidget(), mgr, args,
                                                    item.liLocale(), item.searchPaths(), bar));
}

kstd::cAsciiString cQPBViewItemFactory::description() const {
    return "Provides a model based progressbar.";
}

KOV_VIEW_PLUGIN(cQPBViewItemFactory)

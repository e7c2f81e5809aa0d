// The factory of the label plug-in, and the library's entries.
#include "kovqt4uicontrols/src/label/cqlabelviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/label/cqlabelviewelementwidget.h"
#include "mva2/kov_mva/view/std/cdvstdlabelviewproperties.h"

cQLabelViewFactory::cQLabelViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQLabelViewFactory::~cQLabelViewFactory() = default;

unsigned int cQLabelViewFactory::structureType() const { return 3; }

unsigned int cQLabelViewFactory::targetType() const { return 1; }

bool cQLabelViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQLabelViewFactory::categoryName() const { return "Display"; }

kstd::cAsciiString cQLabelViewFactory::displayName() const { return "Label"; }

kstd::cAsciiString cQLabelViewFactory::elementTypeName() const {
    return kmva::cDVStdLabelViewProperties::staticTypeName();
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQLabelViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new kmva::cDVStdLabelViewProperties);
}

void cQLabelViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                kmva::cDVDataViewArgList& args,
                                ksa::cAbstractDeserializer& properties) const {
    kmva::cDVStdLabelViewProperties label;
    label.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    dialog.addViewElement(new cQLabelViewElementWidget(&dialog.parentWidget(), mgr, args,
                                                       item.liLocale(), item.searchPaths(), label));
}

kstd::cAsciiString cQLabelViewFactory::description() const {
    return "Provides a model driven label.";
}

KOV_VIEW_PLUGIN(cQLabelViewFactory)

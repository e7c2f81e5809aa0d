// The factory of the integer edit plug-in, and the library's entries.
#include "kovqt4uicontrols/src/intedit/cqinteditviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/intedit/cqinteditproperties.h"
#include "kovqt4uicontrols/src/intedit/cqinteditviewelementwidget.h"

cQIntEditViewFactory::cQIntEditViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQIntEditViewFactory::~cQIntEditViewFactory() = default;

unsigned int cQIntEditViewFactory::structureType() const { return 3; }

unsigned int cQIntEditViewFactory::targetType() const { return 1; }

bool cQIntEditViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQIntEditViewFactory::categoryName() const { return "Input"; }

kstd::cAsciiString cQIntEditViewFactory::displayName() const { return "IntEdit"; }

kstd::cAsciiString cQIntEditViewFactory::elementTypeName() const {
    return kmva::cQIntEditProperties::staticTypeName();
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQIntEditViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new kmva::cQIntEditProperties);
}

void cQIntEditViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                  kmva::cDVDataViewArgList& args,
                                  ksa::cAbstractDeserializer& properties) const {
    kmva::cQIntEditProperties edit;
    edit.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    dialog.addViewElement(new cQIntEditViewElementWidget(
        &dialog.parentWidget(), mgr, args, item.liLocale(), item.searchPaths(), edit));
}

kstd::cAsciiString cQIntEditViewFactory::description() const {
    return "Provides a model decimal edit view.";
}

KOV_VIEW_PLUGIN(cQIntEditViewFactory)

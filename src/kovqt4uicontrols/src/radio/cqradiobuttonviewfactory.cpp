// The factory of the radio button plug-in, and the library's entries.
#include "kovqt4uicontrols/src/radio/cqradiobuttonviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/radio/cqradiobuttonviewelementwidget.h"
#include "mva2/kov_mva/view/std/cdvstdbuttonviewproperties.h"

using tButtonProperties = kmva::cDVStdButtonViewProperties;

cQRadioButtonViewFactory::cQRadioButtonViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQRadioButtonViewFactory::~cQRadioButtonViewFactory() = default;

unsigned int cQRadioButtonViewFactory::structureType() const { return 3; }

unsigned int cQRadioButtonViewFactory::targetType() const { return 1; }

bool cQRadioButtonViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQRadioButtonViewFactory::categoryName() const { return "Buttons"; }

kstd::cAsciiString cQRadioButtonViewFactory::displayName() const { return "RadioButton"; }

kstd::cAsciiString cQRadioButtonViewFactory::elementTypeName() const {
    return tButtonProperties::saName(tButtonProperties::RadioButton);
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQRadioButtonViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new tButtonProperties(tButtonProperties::RadioButton));
}

void cQRadioButtonViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                      kmva::cDVDataViewArgList& args,
                                      ksa::cAbstractDeserializer& properties) const {
    tButtonProperties button(tButtonProperties::RadioButton);
    button.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    dialog.addViewElement(new cQRadioButtonViewElementWidget(
        &dialog.parentWidget(), mgr, args, item.liLocale(), item.searchPaths(), button));
}

kstd::cAsciiString cQRadioButtonViewFactory::description() const {
    return "Provides a model driven radio button.";
}

KOV_VIEW_PLUGIN(cQRadioButtonViewFactory)

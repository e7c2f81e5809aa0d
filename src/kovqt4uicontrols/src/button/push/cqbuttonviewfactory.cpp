// The factory of the button plug-in, and the library's entries.
#include "kovqt4uicontrols/src/button/push/cqbuttonviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/button/cqbuttonviewelementwidget.h"
#include "mva2/kov_mva/view/std/cdvstdbuttonviewproperties.h"

using tButtonProperties = kmva::cDVStdButtonViewProperties;

cQButtonViewFactory::cQButtonViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQButtonViewFactory::~cQButtonViewFactory() = default;

unsigned int cQButtonViewFactory::structureType() const { return 3; }

unsigned int cQButtonViewFactory::targetType() const { return 1; }

bool cQButtonViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQButtonViewFactory::categoryName() const { return "Buttons"; }

kstd::cAsciiString cQButtonViewFactory::displayName() const { return "Button"; }

kstd::cAsciiString cQButtonViewFactory::elementTypeName() const {
    return tButtonProperties::saName(tButtonProperties::PushButton);
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQButtonViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new tButtonProperties(tButtonProperties::PushButton));
}

void cQButtonViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                 kmva::cDVDataViewArgList& args,
                                 ksa::cAbstractDeserializer& properties) const {
    tButtonProperties button(tButtonProperties::PushButton);
    button.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    dialog.addViewElement(
        new cQButtonViewElementWidget(&dialog.parentWidget(), &dialog.dialogRoot(), mgr, args,
                                      item.liLocale(), item.searchPaths(), button));
}

kstd::cAsciiString cQButtonViewFactory::description() const {
    return "Provides a model driven button.";
}

KOV_VIEW_PLUGIN(cQButtonViewFactory)

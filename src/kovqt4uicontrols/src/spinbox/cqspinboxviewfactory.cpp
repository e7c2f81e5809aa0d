// The factory of the KPQtKMVSpin plug-in, and the library's entries.
#include "kovqt4uicontrols/src/spinbox/cqspinboxviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/spinbox/cqspinboxviewelementwidget.h"
#include "mva2/kov_mva/view/std/cdvstdnumberviewproperties.h"

#include <memory>

using tProperties = kmva::cDVStdNumberViewProperties;

cQSpinBoxViewFactory::cQSpinBoxViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQSpinBoxViewFactory::~cQSpinBoxViewFactory() = default;

unsigned int cQSpinBoxViewFactory::structureType() const { return 3; }

unsigned int cQSpinBoxViewFactory::targetType() const { return 1; }

bool cQSpinBoxViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQSpinBoxViewFactory::categoryName() const { return "Input"; }

kstd::cAsciiString cQSpinBoxViewFactory::displayName() const { return "SpinBox"; }

kstd::cAsciiString cQSpinBoxViewFactory::elementTypeName() const {
    return tProperties::staticTypeName(tProperties::SpinBox);
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQSpinBoxViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new tProperties(tProperties::SpinBox));
}

void cQSpinBoxViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                  kmva::cDVDataViewArgList& args,
                                  ksa::cAbstractDeserializer& properties) const {
    tProperties set(tProperties::SpinBox);
    set.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    // Without a Qt parent until the dialog takes it.
    auto widget = std::make_unique<cQSpinBoxViewElementWidget>(nullptr, mgr, args, item.liLocale(),
                                                               item.searchPaths(), set);
    dialog.addViewElement(widget.get());
    static_cast<void>(widget.release());
}

kstd::cAsciiString cQSpinBoxViewFactory::description() const {
    return "Provides a model driven spinbox.";
}

KOV_VIEW_PLUGIN(cQSpinBoxViewFactory)

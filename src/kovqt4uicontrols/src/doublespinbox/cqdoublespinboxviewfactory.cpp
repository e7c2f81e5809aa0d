// The factory of the KPQtKMVDoubleSpin plug-in, and the library's entries.
#include "kovqt4uicontrols/src/doublespinbox/cqdoublespinboxviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/doublespinbox/cqdoublespinboxelementwidget.h"
#include "kovqt4uicontrols/src/doublespinbox/cqdoublespinboxproperties.h"

#include <memory>

using tProperties = cQDoubleSpinBoxProperties;

cQDoubleSpinBoxViewFactory::cQDoubleSpinBoxViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQDoubleSpinBoxViewFactory::~cQDoubleSpinBoxViewFactory() = default;

unsigned int cQDoubleSpinBoxViewFactory::structureType() const { return 3; }

unsigned int cQDoubleSpinBoxViewFactory::targetType() const { return 1; }

bool cQDoubleSpinBoxViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQDoubleSpinBoxViewFactory::categoryName() const { return "Input"; }

kstd::cAsciiString cQDoubleSpinBoxViewFactory::displayName() const { return "DoubleSpinBox"; }

kstd::cAsciiString cQDoubleSpinBoxViewFactory::elementTypeName() const {
    return kmva::cDVStdNumberViewProperties::staticTypeName(
        kmva::cDVStdNumberViewProperties::DoubleSpinBox);
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQDoubleSpinBoxViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new tProperties);
}

void cQDoubleSpinBoxViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                        kmva::cDVDataViewArgList& args,
                                        ksa::cAbstractDeserializer& properties) const {
    tProperties set;
    set.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    // Without a Qt parent until the dialog takes it.
    auto widget = std::make_unique<cQDoubleSpinBoxElementWidget>(
        nullptr, mgr, args, item.liLocale(), item.searchPaths(), set);
    dialog.addViewElement(widget.get());
    static_cast<void>(widget.release());
}

kstd::cAsciiString cQDoubleSpinBoxViewFactory::description() const {
    return "Provides a model driven double spinbox.";
}

KOV_VIEW_PLUGIN(cQDoubleSpinBoxViewFactory)

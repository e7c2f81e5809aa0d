// The factory of the KPQtKMVSlide plug-in, and the library's entries.
#include "kovqt4uicontrols/src/slider/cqsliderviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/slider/cqsliderviewelementwidget.h"
#include "mva2/kov_mva/view/std/cdvstdnumberviewproperties.h"

#include <memory>

using tProperties = kmva::cDVStdNumberViewProperties;

cQSliderViewFactory::cQSliderViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQSliderViewFactory::~cQSliderViewFactory() = default;

unsigned int cQSliderViewFactory::structureType() const { return 3; }

unsigned int cQSliderViewFactory::targetType() const { return 1; }

bool cQSliderViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQSliderViewFactory::categoryName() const { return "Input"; }

kstd::cAsciiString cQSliderViewFactory::displayName() const { return "Slider"; }

kstd::cAsciiString cQSliderViewFactory::elementTypeName() const {
    return tProperties::staticTypeName(tProperties::Slider);
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQSliderViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new tProperties(tProperties::Slider));
}

void cQSliderViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                 kmva::cDVDataViewArgList& args,
                                 ksa::cAbstractDeserializer& properties) const {
    tProperties set(tProperties::Slider);
    set.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    // Without a Qt parent until the dialog takes it.
    auto widget = std::make_unique<cQSliderViewElementWidget>(nullptr, mgr, args, item.liLocale(),
                                                              item.searchPaths(), set);
    dialog.addViewElement(widget.get());
    static_cast<void>(widget.release());
}

kstd::cAsciiString cQSliderViewFactory::description() const {
    return "Provides a model driven slider.";
}

KOV_VIEW_PLUGIN(cQSliderViewFactory)

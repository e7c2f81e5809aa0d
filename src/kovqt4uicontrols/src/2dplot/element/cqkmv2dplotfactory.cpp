// The factory of the 2D plot plug-in, and the library's entries.
#include "kovqt4uicontrols/src/2dplot/element/cqkmv2dplotfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogviewitemdata.h"
#include "kovqt4uicontrols/src/2dplot/element/cqkmv2dplotelementwidget.h"
#include "kovqt4uicontrols/src/2dplot/element/cqkmv2dplotproperties.h"

cQKMV2dPlotFactory::cQKMV2dPlotFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQKMV2dPlotFactory::~cQKMV2dPlotFactory() = default;

unsigned int cQKMV2dPlotFactory::structureType() const { return 3; }

unsigned int cQKMV2dPlotFactory::targetType() const { return 1; }

bool cQKMV2dPlotFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQKMV2dPlotFactory::categoryName() const { return "Display"; }

kstd::cAsciiString cQKMV2dPlotFactory::displayName() const { return "Plot2d"; }

kstd::cAsciiString cQKMV2dPlotFactory::elementTypeName() const { return displayName(); }

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQKMV2dPlotFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new kmva::cQKMV2dPlotProperties);
}

void cQKMV2dPlotFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                kmva::cDVDataViewArgList& args,
                                ksa::cAbstractDeserializer& properties) const {
    kmva::cQKMV2dPlotProperties plot;
    plot.load(properties);
    cKQ4KMVDialogViewItemData& dialog = item.dialogData();
    dialog.addViewElement(new cQKMV2dPlotElementWidget(
        &dialog.parentWidget(), plot, item.liLocale(), args, mgr, item.searchPaths()));
}

kstd::cAsciiString cQKMV2dPlotFactory::description() const {
    return "Provides a model based 2d plot.";
}

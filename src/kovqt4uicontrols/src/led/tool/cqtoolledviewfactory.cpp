// The factory of the tool-bar LED plug-in, and the library's entries.
#include "kovqt4uicontrols/src/led/tool/cqtoolledviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarviewitemdata.h"
#include "kovqt4uicontrols/src/led/cqledviewelementwidget.h"
#include "kovqt4uicontrols/src/led/cqledviewproperties.h"

#include <QToolBar>

cQToolLEDViewFactory::cQToolLEDViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQToolLEDViewFactory::~cQToolLEDViewFactory() = default;

unsigned int cQToolLEDViewFactory::structureType() const { return 4; }

unsigned int cQToolLEDViewFactory::targetType() const { return 3; }

bool cQToolLEDViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQToolLEDViewFactory::categoryName() const { return "ToolBar"; }

kstd::cAsciiString cQToolLEDViewFactory::displayName() const { return "LED"; }

kstd::cAsciiString cQToolLEDViewFactory::elementTypeName() const { return "ToolBarLED"; }

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQToolLEDViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new kmva::cQLEDViewProperties);
}

void cQToolLEDViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                  kmva::cDVDataViewArgList& args,
                                  ksa::cAbstractDeserializer& properties) const {
    kmva::cQLEDViewProperties led;
    led.load(properties);
    QToolBar& toolBar = item.toolBarData().toolBar();
    toolBar.addWidget(
        new cQLEDViewElementWidget(&toolBar, mgr, args, item.liLocale(), item.searchPaths(), led));
}

kstd::cAsciiString cQToolLEDViewFactory::description() const {
    return "Provides a model driven toolbar item.";
}

KOV_VIEW_PLUGIN(cQToolLEDViewFactory)

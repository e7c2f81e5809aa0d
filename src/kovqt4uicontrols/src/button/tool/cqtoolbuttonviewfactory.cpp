// The factory of the tool-bar button plug-in, and the library's entries.
#include "kovqt4uicontrols/src/button/tool/cqtoolbuttonviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarviewitemdata.h"
#include "kovqt4uicontrols/src/button/cqbuttonviewelementwidget.h"
#include "mva2/kov_mva/view/std/cdvstdbuttonviewproperties.h"

#include <QToolBar>

using tButtonProperties = kmva::cDVStdButtonViewProperties;

cQToolButtonViewFactory::cQToolButtonViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQToolButtonViewFactory::~cQToolButtonViewFactory() = default;

unsigned int cQToolButtonViewFactory::structureType() const { return 4; }

unsigned int cQToolButtonViewFactory::targetType() const { return 3; }

bool cQToolButtonViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQToolButtonViewFactory::categoryName() const { return "ToolBar"; }

kstd::cAsciiString cQToolButtonViewFactory::displayName() const { return "Button"; }

kstd::cAsciiString cQToolButtonViewFactory::elementTypeName() const {
    return tButtonProperties::saName(tButtonProperties::ToolButton);
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQToolButtonViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new tButtonProperties(tButtonProperties::ToolButton));
}

void cQToolButtonViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                     kmva::cDVDataViewArgList& args,
                                     ksa::cAbstractDeserializer& properties) const {
    tButtonProperties button(tButtonProperties::ToolButton);
    button.load(properties);
    QToolBar& toolBar = item.toolBarData().toolBar();
    toolBar.addWidget(new cQButtonViewElementWidget(&toolBar, nullptr, mgr, args, item.liLocale(),
                                                    item.searchPaths(), button));
}

kstd::cAsciiString cQToolButtonViewFactory::description() const {
    return "Provides a model driven toolbar button item.";
}

KOV_VIEW_PLUGIN(cQToolButtonViewFactory)

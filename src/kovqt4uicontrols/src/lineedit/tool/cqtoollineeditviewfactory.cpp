// The factory of the KPQtKMVToolTextField plug-in, and the library's entries.
#include "kovqt4uicontrols/src/lineedit/tool/cqtoollineeditviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarviewitemdata.h"
#include "kovqt4uicontrols/src/lineedit/cqlineeditviewelementwidget.h"
#include "mva2/kov_mva/view/std/cdvstdstringviewproperties.h"

#include <QToolBar>

using tProperties = kmva::cDVStdStringViewProperties;

cQToolLineEditViewFactory::cQToolLineEditViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQToolLineEditViewFactory::~cQToolLineEditViewFactory() = default;

unsigned int cQToolLineEditViewFactory::structureType() const { return 4; }

unsigned int cQToolLineEditViewFactory::targetType() const { return 3; }

bool cQToolLineEditViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQToolLineEditViewFactory::categoryName() const { return "ToolBar"; }

kstd::cAsciiString cQToolLineEditViewFactory::displayName() const { return "LineEdit"; }

kstd::cAsciiString cQToolLineEditViewFactory::elementTypeName() const { return "ToolBarLineEdit"; }

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQToolLineEditViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
        new tProperties(tProperties::LineEdit));
}

void cQToolLineEditViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                       kmva::cDVDataViewArgList& args,
                                       ksa::cAbstractDeserializer& properties) const {
    tProperties set(tProperties::LineEdit);
    set.load(properties);
    QToolBar& toolBar = item.toolBarData().toolBar();
    toolBar.addWidget(new cQLineEditViewElementWidget(&toolBar, nullptr, mgr, args,
                                                      item.liLocale(), item.searchPaths(), set));
}

kstd::cAsciiString cQToolLineEditViewFactory::description() const {
    return "Provides a model driven toolbar item.";
}

KOV_VIEW_PLUGIN(cQToolLineEditViewFactory)

// The factory of the tool-bar progress bar plug-in, and the library's entries.
#include "kovqt4uicontrols/src/progress/tool/cqtoolprogressbarviewfactory.h"

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarviewitemdata.h"
#include "kovqt4uicontrols/src/progress/cqpbviewelementwidget.h"
#include "kovqt4uicontrols/src/progress/cqpbviewproperties.h"

#include <QSizePolicy>
#include <QToolBar>

cQToolProgressBarViewFactory::cQToolProgressBarViewFactory(ksa::cReferenceFrame& frame)
    : cKQ4KMVViewPlugInFactory(frame) {}

cQToolProgressBarViewFactory::~cQToolProgressBarViewFactory() = default;

unsigned int cQToolProgressBarViewFactory::structureType() const { return 4; }

unsigned int cQToolProgressBarViewFactory::targetType() const { return 3; }

bool cQToolProgressBarViewFactory::acceptsChildElements() const { return false; }

kstd::cAsciiString cQToolProgressBarViewFactory::categoryName() const { return "ToolBar"; }

kstd::cAsciiString cQToolProgressBarViewFactory::displayName() const { return "ToolProgressBar"; }

kstd::cAsciiString cQToolProgressBarViewFactory::elementTypeName() const {
    return "ToolProgressBar";
}

kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
cQToolProgressBarViewFactory::createDefaultProperties() const {
    return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(new cQPBViewProperties);
}

void cQToolProgressBarViewFactory::create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                                          kmva::cDVDataViewArgList& args,
                                          ksa::cAbstractDeserializer& properties) const {
    cQPBViewProperties bar;
    bar.load(properties);
    QToolBar& toolBar = item.toolBarData().toolBar();
    auto* const widget =
        new cQPBViewElementWidget(&toolBar, mgr, args, item.liLocale(), item.searchPaths(), bar);
    QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    policy.setHorizontalStretch(100);
    policy.setVerticalStretch(1);
    widget->setSizePolicy(policy);
    toolBar.addWidget(widget);
}

kstd::cAsciiString cQToolProgressBarViewFactory::description() const {
    return "Provides a model driven toolbar item.";
}

KOV_VIEW_PLUGIN(cQToolProgressBarViewFactory)

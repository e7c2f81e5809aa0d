// The 2D plot form element: its view properties and the model path they set.
#include "kovqt4uicontrols/src/2dplot/element/cqkmv2dplotelementwidget.h"

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4basicwidgetproperties.h"
#include "kovqt4uicontrols/src/2dplot/element/cqkmv2dplotproperties.h"

cQKMV2dPlotElementWidget::cQKMV2dPlotElementWidget(QWidget* parent,
                                                   const kmva::cQKMV2dPlotProperties& properties,
                                                   kucs::cLILocale& locale,
                                                   kmva::cDVDataViewArgList& args,
                                                   kmva::cDVAbstractDataViewMgr& mgr,
                                                   const kio::cSearchPaths& paths)
    : cKMVWFMScreen(parent, args, mgr, paths) {
    mpWidgetProperties.reset(
        new cKQ4BasicWidgetProperties(*this, mgr, args, locale, properties, nullptr));
    mModelPath.bind(*this, mgr, args, properties.mModelPath, nullptr);
    notifyViewPropertiesChanged(nullptr);
}

cQKMV2dPlotElementWidget::~cQKMV2dPlotElementWidget() {
    // The widget properties go first, then the model path's node view.
    mpWidgetProperties.reset(nullptr);
}

void cQKMV2dPlotElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (!mModelPath.reports(changed))
        return;
    setModelPath(mModelPath.value().ascii('?'));
}

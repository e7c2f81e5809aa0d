// cQKMV2dPlotElementWidget: the form element of the 2D plot: the model-bound plot screen
// whose "modelPath" view property (a text or a string node) says where its plot model goes.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "kovqt4uicontrols/src/2dplot/element/ckmvwfmscreen.h"
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"

class cKQ4BasicWidgetProperties;

namespace kmva {
class cQKMV2dPlotProperties;
}
namespace kucs {
class cLILocale;
}

/// Binds no node of its own: only its view properties follow nodes. Owns the "modelPath"
/// holder (with its node view when the property is bound) and the standard widget
/// properties; borrows the manager and the form's locale. Main thread only.
class cQKMV2dPlotElementWidget : public cKMVWFMScreen, public kmva::cDVAbstractViewPropertyWatch {
public:
    /// The screen, the widget properties, then "modelPath" bound and applied.
    cQKMV2dPlotElementWidget(QWidget* parent, const kmva::cQKMV2dPlotProperties& properties,
                             kucs::cLILocale& locale, kmva::cDVDataViewArgList& args,
                             kmva::cDVAbstractDataViewMgr& mgr, const kio::cSearchPaths& paths);
    cQKMV2dPlotElementWidget(const cQKMV2dPlotElementWidget&) = delete;
    cQKMV2dPlotElementWidget& operator=(const cQKMV2dPlotElementWidget&) = delete;
    ~cQKMV2dPlotElementWidget() override;

    /// For all properties (null) or the "modelPath" node view: the current path (the node's
    /// text, else the fallback or the literal) in ASCII goes to setModelPath.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

private:
    cKQ4PropertyValue<kucs::cString> mModelPath;
    kstd::tAutoPtr<cKQ4BasicWidgetProperties> mpWidgetProperties;
};

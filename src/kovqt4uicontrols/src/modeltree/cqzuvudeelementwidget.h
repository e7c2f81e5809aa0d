// cQZUVudeElementWidget: the form element of the data-model tree: the tree below the model
// its "rootModelPath" names, reporting the activated and the current item's model path into
// "selected" and "focused".
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "kovqt4uicontrols/src/modeltree/cdmtwmodelviewtreewidget.h"
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"
#include "mva2/kov_mva/view/cdvvoidpropertynode.h"

class cKQ4BasicWidgetProperties;

namespace kucs {
class cLILocale;
}

/// Binds no node of its own: all of its bindings are view properties. Owns the holders of
/// "rootModelPath", "caption", "selected" and "focused", the void nodes of "collapseAll" and
/// "expandAll" and the standard widget properties; borrows the manager, the locale and the
/// argument list. Main thread only.
class cQZUVudeElementWidget : public cDMTWModelViewTreeWidget,
                              public kmva::cDVAbstractViewPropertyWatch,
                              public krmi::cConnectable {
public:
    /// The tree, the widget properties, the bound properties, then all of them applied.
    cQZUVudeElementWidget(QWidget* parent, kucs::cLILocale& locale,
                          const kmva::cQZUVudeViewProperties& properties,
                          kmva::cDVDataViewArgList& args, kmva::cDVAbstractDataViewMgr& mgr);
    cQZUVudeElementWidget(const cQZUVudeElementWidget&) = delete;
    cQZUVudeElementWidget& operator=(const cQZUVudeElementWidget&) = delete;
    ~cQZUVudeElementWidget() override;

    /// changed null: all properties (the collapse and expand triggers excepted).
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

protected:
    /// Writes the path without its argument name into "focused" (selected false) or
    /// "selected", when it differs from what the property holds.
    void notifyModelPath(const kstd::cAsciiString& path, bool selected) override;

private:
    /// The caption, translated.
    piVoid sltLanguageChanged();
    /// Rebuilds the tree when name is empty or the root path's argument.
    piVoid sltArgumentsChanged(const kmva::cDVDataViewArgList& args,
                               const kstd::cAsciiString& name);
    /// The root path property as ASCII.
    [[nodiscard]] kstd::cAsciiString rootPath() const;

    kucs::cLILocale& mLocale;
    kmva::cDVDataViewArgList& mArgs;
    cKQ4PropertyValue<kucs::cString> mRootModelPath;
    cKQ4PropertyValue<kucs::cString> mCaption;
    cKQ4PropertyValue<kucs::cString> mSelected;
    cKQ4PropertyValue<kucs::cString> mFocused;
    kmva::cDVVoidPropertyNode mCollapseAll;
    kmva::cDVVoidPropertyNode mExpandAll;
    kstd::tAutoPtr<cKQ4BasicWidgetProperties> mpWidgetProperties;
};

// cQToolButtonViewFactory: the factory of the view plug-in KPQtKMVToolPushButton, the model
// driven tool-bar button (element key "ToolButton"); the element is the button's.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A tool-bar item (structure kind 4, target kind 3) in the category "ToolBar".
class cQToolButtonViewFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQToolButtonViewFactory(ksa::cReferenceFrame& frame);
    ~cQToolButtonViewFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "ToolButton".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// A button view property set of view type 2 (tool button: flat by default).
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the button properties, then builds the button into the tool bar (without a
    /// form widget: accept, reject, Return and Escape do nothing there) and adds it with
    /// QToolBar::addWidget.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};

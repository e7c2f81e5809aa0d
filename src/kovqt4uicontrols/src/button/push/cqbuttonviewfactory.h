// cQButtonViewFactory: the factory of the view plug-in KPQtKMVPushButton, the model driven
// button of dialogs (element key "PushButton").
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A dialog leaf (structure kind 3, target kind 1) in the category "Buttons".
class cQButtonViewFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQButtonViewFactory(ksa::cReferenceFrame& frame);
    ~cQButtonViewFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "PushButton".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// A button view property set of view type 1 (push button).
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the button properties, then builds the button into the dialog's parent widget
    /// with the dialog's form widget and adds it with addViewElement.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};

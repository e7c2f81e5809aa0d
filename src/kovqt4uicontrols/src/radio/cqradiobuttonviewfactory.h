// cQRadioButtonViewFactory: the factory of the view plug-in KPQtKMVRadio, the model driven
// radio button of dialogs (element key "RadioButton").
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A dialog leaf (structure kind 3, target kind 1) in the category "Buttons".
class cQRadioButtonViewFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQRadioButtonViewFactory(ksa::cReferenceFrame& frame);
    ~cQRadioButtonViewFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "RadioButton".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// A button view property set of view type 6 (radio button).
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the button properties, then builds the radio button into the dialog's parent
    /// widget and adds it with addViewElement.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};

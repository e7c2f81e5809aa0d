// cQCheckBoxViewFactory: the factory of the view plug-in KPQtKMVCheck, the model driven
// check box of dialogs (element key "ToggleButton").
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A dialog leaf (structure kind 3, target kind 1) in the category "Buttons".
class cQCheckBoxViewFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQCheckBoxViewFactory(ksa::cReferenceFrame& frame);
    ~cQCheckBoxViewFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "ToggleButton".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// A button view property set of view type 0 (toggle button).
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the button properties, then builds the check box without a Qt parent and hands
    /// it to addViewElement, which places it in the dialog (deleted when that fails).
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};

// cQIntEditViewFactory: the factory of the view plug-in KPQtKMVIntField, the model decimal edit
// of dialogs (element key "DecimalEdit").
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A dialog leaf (structure kind 3, target kind 1) in the category "Input".
class cQIntEditViewFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQIntEditViewFactory(ksa::cReferenceFrame& frame);
    ~cQIntEditViewFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "DecimalEdit".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// An integer edit view property set.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the integer edit properties, then builds the edit into the dialog's parent widget and
    /// adds
    /// it with addViewElement.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};

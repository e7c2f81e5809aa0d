// cQLineEditViewFactory: the factory of the view plug-in KPQtKMVTextField
// (element key "LineEdit").
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A dialog leaf (structure kind 3, target kind 1) in the category "Input".
class cQLineEditViewFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQLineEditViewFactory(ksa::cReferenceFrame& frame);
    ~cQLineEditViewFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "LineEdit".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the string properties (view type 0) and hands a new line edit to addViewElement.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};

// cQDoubleSpinBoxViewFactory: the factory of the view plug-in KPQtKMVDoubleSpin
// (element key "DoubleSpinBox").
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A dialog leaf (structure kind 3, target kind 1) in the category "Input".
class cQDoubleSpinBoxViewFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQDoubleSpinBoxViewFactory(ksa::cReferenceFrame& frame);
    ~cQDoubleSpinBoxViewFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "DoubleSpinBox".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the double spin box properties and hands a new double spin box to addViewElement.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};

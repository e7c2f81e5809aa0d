// cTestLabelFactory: the factory of the tests' label leaf "TestLabel", a dialog element that
// shows its translated Label; the view plug-in library KovTestLeaf makes it, and tests,
// benchmarks and fuzz targets may register it in code.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"

/// A dialog leaf (structure kind 3, category "Display") with the label view properties.
class cTestLabelFactory : public cKQ4KMVAbstractMVItemFactory {
public:
    explicit cTestLabelFactory(ksa::cReferenceFrame& frame);
    ~cTestLabelFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "TestLabel".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// A label view property set.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// A QLabel showing the Label key translated with the item's locale (again when it
    /// changes), with the standard widget properties, added with addViewElement.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
};

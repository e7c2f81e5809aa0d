// cQHexViewFactory: the factory of the view plug-in q4HexPane, the hex view of buffer nodes
// (element key "HexEdit").
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A dialog leaf (structure kind 3, target kind 1) in the category "Display".
class cQHexViewFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQHexViewFactory(ksa::cReferenceFrame& frame);
    ~cQHexViewFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "HexEdit".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// A hex view property set.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the hex view properties, then builds the view into the dialog's parent widget
    /// and adds it with addViewElement.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};

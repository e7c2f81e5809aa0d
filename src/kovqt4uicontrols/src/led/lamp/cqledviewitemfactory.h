// cQLEDViewItemFactory: the factory of the view plug-in KPQtKMVLamp, the model based LED of
// dialogs (element key "LED").
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A dialog leaf (structure kind 3, target kind 1) in the category "Display".
class cQLEDViewItemFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQLEDViewItemFactory(ksa::cReferenceFrame& frame);
    ~cQLEDViewItemFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "LED".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// An LED view property set.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the LED properties, then builds the LED into the dialog's parent widget and adds
    /// it with addViewElement.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};

// cQPBViewItemFactory: the factory of the view plug-in KPQtKMVProgress, the model based progress
// bar of dialogs (element key "ProgressBar").
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A dialog leaf (structure kind 3, target kind 1) in the category "Display".
class cQPBViewItemFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQPBViewItemFactory(ksa::cReferenceFrame& frame);
    ~cQPBViewItemFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "ProgressBar".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// A progress bar view property set.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the progress bar properties, then builds the bar into the dialog's parent widget and
    /// adds it with addViewElement.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};

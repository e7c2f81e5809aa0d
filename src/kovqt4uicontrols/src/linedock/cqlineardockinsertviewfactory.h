// cQLinearDockInsertViewFactory: the factory of the view plug-in KPQtKMVLineDock, the linear
// dock (element key "Linear Dock"): a named area of a dialog form for further dialog forms.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A dialog leaf (structure kind 3, target kind 1) in the category "Docks".
class cQLinearDockInsertViewFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQLinearDockInsertViewFactory(ksa::cReferenceFrame& frame);
    ~cQLinearDockInsertViewFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    /// "Linear Dock".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// A dock property set of the linear dock.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Reads the dock properties and places the dock in the dialog being built.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};

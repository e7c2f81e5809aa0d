// cQKMV2dPlotFactory: the factory of the 2D plot view plug-in, element "Plot2d".
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4kmvviewpluginfactory.h"

/// A plain dialog element of the category "Display" that accepts no children.
class cQKMV2dPlotFactory : public cKQ4KMVViewPlugInFactory {
public:
    explicit cQKMV2dPlotFactory(ksa::cReferenceFrame& frame);
    ~cQKMV2dPlotFactory() override;

    [[nodiscard]] unsigned int structureType() const override;
    [[nodiscard]] unsigned int targetType() const override;
    [[nodiscard]] bool acceptsChildElements() const override;
    [[nodiscard]] kstd::cAsciiString categoryName() const override;
    [[nodiscard]] kstd::cAsciiString displayName() const override;
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// Loads the properties (a failure: the view deserialization error "2dPlot", nothing
    /// added) and adds the plot element to the dialog.
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
    [[nodiscard]] kstd::cAsciiString description() const override;
};

// kmva::cQKMV2dPlotProperties: the view property set of the 2D plot element: the model path
// where the plot deploys its private model, then the common widget properties.
#pragma once

#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

namespace kmva {

/// "modelPath" ("argument.path[.subpaths]", may be bound to a string node) behind the widget
/// properties.
class cQKMV2dPlotProperties : public cDVStdWidgetViewProperties {
public:
    cQKMV2dPlotProperties();
    cQKMV2dPlotProperties(const cQKMV2dPlotProperties& other);
    cQKMV2dPlotProperties& operator=(const cQKMV2dPlotProperties& other);
    ~cQKMV2dPlotProperties() override;

    /// "plot2d".
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// "modelPath" when present, then the widget properties. Errors: the view
    /// deserialization error "2dPlot" with the cause.
    void load(ksa::cAbstractDeserializer& d) override;
    /// "modelPath", then the widget properties.
    void addProperties() override;

    cDVIAsciiStringProperty mModelPath;
};

} // namespace kmva

// kmva::cQLEDViewProperties: the view property set of the LED and the tool-bar LED: the
// node, the shape and the colour of the lamp.
#pragma once

#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

namespace kmva {

/// The LED properties as plain members, behind the widget properties.
class cQLEDViewProperties : public cDVStdWidgetViewProperties {
public:
    cQLEDViewProperties();
    cQLEDViewProperties(const cQLEDViewProperties& other);
    cQLEDViewProperties& operator=(const cQLEDViewProperties& other);
    ~cQLEDViewProperties() override;

    /// "LED".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// round, color, Model, then the widget properties. Errors: the view deserialization
    /// error "LED".
    void load(ksa::cAbstractDeserializer& d) override;
    /// Model, round, color (offering red, green, blue, white and yellow), then the widget
    /// properties.
    void addProperties() override;

    cDVIModelProperty mModel;
    cDVIBoolProperty mRound;
    /// 0xRRGGBB.
    cDVIIntProperty mColor;
};

} // namespace kmva

// kmva::cDVStdFrameBoxProperties: the view property set of the frame box, a container that
// draws a frame around its content.
#pragma once

#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

namespace kmva {

/// The frame properties as plain members.
class cDVStdFrameBoxProperties : public cDVStdWidgetViewProperties {
public:
    cDVStdFrameBoxProperties();
    cDVStdFrameBoxProperties(const cDVStdFrameBoxProperties& other);
    cDVStdFrameBoxProperties& operator=(const cDVStdFrameBoxProperties& other);
    ~cDVStdFrameBoxProperties() override;

    /// "FrameBox".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// The widget properties, then the frame properties. Errors: the view deserialization
    /// error "group box".
    void load(ksa::cAbstractDeserializer& d) override;
    /// Style and Shadow (predefined values only), LineWidth (up to 20), FrameColor, then the
    /// widget properties.
    void addProperties() override;

    cDVIIntProperty mStyle;
    cDVIIntProperty mShadow;
    cDVIIntProperty mLineWidth;
    cDVIUCStringProperty mFrameColor;
};

} // namespace kmva

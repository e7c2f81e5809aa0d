// kmva::cDVStdNumberViewProperties: the view property set of the number elements (spin
// box, double spin box, slider).
#pragma once

#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

#include <cstdint>

namespace kmva {

/// The number properties as plain members, then the view type. SubmitImmediately and
/// ShortCut are read but never listed, so they are neither offered nor stored.
class cDVStdNumberViewProperties : public cDVStdWidgetViewProperties {
public:
    enum ViewType : std::int32_t { SpinBox = 0, DoubleSpinBox = 1, Slider = 2 };

    /// Model accepts "double" for the double spin box, else "decimal".
    explicit cDVStdNumberViewProperties(ViewType type);
    cDVStdNumberViewProperties(const cDVStdNumberViewProperties& other);
    cDVStdNumberViewProperties& operator=(const cDVStdNumberViewProperties& other);
    ~cDVStdNumberViewProperties() override;

    /// "SpinBox", "DoubleSpinBox", "Slider"; "unknown" otherwise.
    [[nodiscard]] static kstd::cAsciiString staticTypeName(ViewType type);
    /// True for "std-decimal".
    [[nodiscard]] static bool isCompatibleTypeString(const kstd::cAsciiString& type);
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// The widget properties, then the number properties. Errors: the view
    /// deserialization error "decimal / double / slider".
    void load(ksa::cAbstractDeserializer& d) override;
    /// Model, ContextMenu, for the slider SliderOrientation (offering 0 "Horizontal" and 1
    /// "Vertical" only), then the widget properties.
    void addProperties() override;

    [[nodiscard]] ViewType viewType() const noexcept { return mViewType; }

    cDVIModelProperty mModel;
    cDVIBoolProperty mSubmitImmediately;
    cDVIUCStringProperty mContextMenu;
    cDVIAsciiStringProperty mShortCut;
    cDVIIntProperty mSliderOrientation;

private:
    ViewType mViewType;
};

} // namespace kmva

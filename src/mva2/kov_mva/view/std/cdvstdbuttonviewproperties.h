// kmva::cDVStdButtonViewProperties: the view property set of the button elements (toggle,
// push, tool, launch, accept, reject and radio buttons).
#pragma once

#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdvipixmapsproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

#include <cstdint>

namespace kmva {

/// The button properties as plain members, then the view type. Loading derives the view
/// type from ModelType ("closeAccept", "closeReject", "launchButton").
class cDVStdButtonViewProperties : public cDVStdWidgetViewProperties {
public:
    enum ViewType : std::int32_t {
        ToggleButton = 0,
        PushButton = 1,
        ToolButton = 2,
        LaunchButton = 3,
        AcceptButton = 4,
        RejectButton = 5,
        RadioButton = 6
    };

    /// A tool button defaults to Flat true and to Fixed horizontal and vertical layouts.
    explicit cDVStdButtonViewProperties(ViewType type);
    cDVStdButtonViewProperties(const cDVStdButtonViewProperties& other);
    cDVStdButtonViewProperties& operator=(const cDVStdButtonViewProperties& other);
    ~cDVStdButtonViewProperties() override;

    /// The type name of a view type: "ToggleButton", "PushButton", "ToolButton",
    /// "LaunchButton", "AcceptButton", "RejectButton", "RadioButton"; "unknown" otherwise.
    [[nodiscard]] static kstd::cAsciiString saName(ViewType type);
    /// saName(viewType()).
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads the button properties, derives the view type, warns on the debug output about
    /// the deprecated ModelType "loadFile" and "saveFile", then reads the widget
    /// properties. Errors: the view deserialization error "std-button".
    void load(ksa::cAbstractDeserializer& d) override;
    /// The generic store.
    void store(ksa::cAbstractSerializer& s) const override;
    /// Model, ModelType (with the button kinds offered for push and tool buttons), Label,
    /// ShortCut, the pixmaps, then by view type Flat, DefaultButton, AnimatedClick,
    /// AllowEnable, StringPrm, DecimalPrm, then the widget properties.
    void addProperties() override;

    [[nodiscard]] ViewType viewType() const noexcept { return mViewType; }
    void setType(ViewType type) noexcept { mViewType = type; }

    cDVIAsciiStringProperty mModelType;
    cDVIModelProperty mModel;
    cDVIPixmapsProperty mPixmaps;
    cDVIUCStringProperty mLabel;
    cDVIAsciiStringProperty mShortCut;
    cDVIUCStringProperty mStringPrm;
    cDVIIntProperty mDecimalPrm;
    cDVIBoolProperty mFlat;
    cDVIBoolProperty mDefaultButton;
    cDVIBoolProperty mAnimatedClick;
    cDVIBoolProperty mAllowEnable;

private:
    ViewType mViewType;
};

} // namespace kmva

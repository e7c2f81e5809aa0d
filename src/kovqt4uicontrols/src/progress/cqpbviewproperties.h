// cQPBViewProperties: the view property set of the progress bar and the tool-bar progress
// bar: the node, the text inside the bar and the background colour.
#pragma once

#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

/// The progress bar properties as plain members, behind the widget properties. The key
/// "ShowPercentLavel" is spelled as the forms store it.
class cQPBViewProperties : public kmva::cDVStdWidgetViewProperties {
public:
    cQPBViewProperties();
    cQPBViewProperties(const cQPBViewProperties& other);
    cQPBViewProperties& operator=(const cQPBViewProperties& other);
    ~cQPBViewProperties() override;

    /// "ProgressBar".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Model, Label, ShowPercentLavel, BackgroundColor, TranslateLabel, IncreaseFont, then
    /// the widget properties. Errors: the view deserialization error "ProgressBar".
    void load(ksa::cAbstractDeserializer& d) override;
    /// The same order, then the widget properties.
    void addProperties() override;

    kmva::cDVIModelProperty mModel;
    kmva::cDVIUCStringProperty mLabel;
    kmva::cDVIBoolProperty mIncreaseFont;
    kmva::cDVIBoolProperty mTranslateLabel;
    kmva::cDVIBoolProperty mShowPercentLavel;
    /// "RRGGBB".
    kmva::cDVIUCStringProperty mBackgroundColor;
};

// kmva::cDVStdGroupBoxProperties: the view property set of the group box, a labelled
// container that a bool model can make checkable.
#pragma once

#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

namespace kmva {

/// Label and Model as plain members.
class cDVStdGroupBoxProperties : public cDVStdWidgetViewProperties {
public:
    cDVStdGroupBoxProperties();
    cDVStdGroupBoxProperties(const cDVStdGroupBoxProperties& other);
    cDVStdGroupBoxProperties& operator=(const cDVStdGroupBoxProperties& other);
    ~cDVStdGroupBoxProperties() override;

    /// "GroupBox".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// The widget properties, then Label and Model. Errors: the view deserialization error
    /// "group box".
    void load(ksa::cAbstractDeserializer& d) override;
    /// Model, Label, then the widget properties.
    void addProperties() override;

    cDVIUCStringProperty mLabel;
    cDVIModelProperty mModel;
};

} // namespace kmva

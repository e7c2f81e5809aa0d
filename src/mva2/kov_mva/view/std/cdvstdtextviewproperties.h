// kmva::cDVStdTextViewProperties: the view property set of the text browser, which shows a
// fixed, translated text.
#pragma once

#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

namespace kmva {

/// Label as a plain member.
class cDVStdTextViewProperties : public cDVStdWidgetViewProperties {
public:
    cDVStdTextViewProperties();
    cDVStdTextViewProperties(const cDVStdTextViewProperties& other);
    cDVStdTextViewProperties& operator=(const cDVStdTextViewProperties& other);
    ~cDVStdTextViewProperties() override;

    /// "TextBrowser".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// The widget properties, then Label. Errors: the view deserialization error
    /// "TextBrowser".
    void load(ksa::cAbstractDeserializer& d) override;
    /// Label, then the widget properties.
    void addProperties() override;

    cDVIUCStringProperty mLabel;
};

} // namespace kmva

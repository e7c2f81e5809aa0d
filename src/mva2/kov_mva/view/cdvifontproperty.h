// kmva::cDVIFontProperty: a view item property holding the GUI toolkit's text form of a
// font (Qt's QFont::toString form); the empty text means the default font.
#pragma once

#include "mva2/kov_mva/view/cdviucstringproperty.h"

namespace kmva {

/// A Unicode text property whose default is always empty. It answers isFont() and never
/// isString(), so a font is not taken for plain text. The text is kept as it was read, so
/// older font descriptions (the 10-field form) load and store unchanged.
class cDVIFontProperty : public cDVIUCStringProperty {
public:
    /// fontText is accepted and ignored: default and value are empty.
    cDVIFontProperty(std::uint32_t flags, const char* name, const char* topic,
                     const char* allowedTypes, const char* help, const char* fontText);
    cDVIFontProperty(const cDVIFontProperty& other);
    cDVIFontProperty& operator=(const cDVIFontProperty& other);
    ~cDVIFontProperty() override;

    /// Sets the value.
    cDVIFontProperty& operator=(const kucs::cString& value);

    /// Null.
    [[nodiscard]] cDVIUCStringProperty* isString() override { return nullptr; }
    [[nodiscard]] cDVIFontProperty* isFont() override { return this; }
};

} // namespace kmva

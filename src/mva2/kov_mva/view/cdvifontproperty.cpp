// The font view item property.
#include "mva2/kov_mva/view/cdvifontproperty.h"

namespace kmva {

cDVIFontProperty::cDVIFontProperty(std::uint32_t flags, const char* name, const char* topic,
                                   const char* allowedTypes, const char* help,
                                   const char* /*fontText*/)
    : cDVIUCStringProperty(flags, name, topic, allowedTypes, help, kucs::cString()) {}

cDVIFontProperty::cDVIFontProperty(const cDVIFontProperty& other) = default;
cDVIFontProperty& cDVIFontProperty::operator=(const cDVIFontProperty& other) = default;
cDVIFontProperty::~cDVIFontProperty() = default;

cDVIFontProperty& cDVIFontProperty::operator=(const kucs::cString& value) {
    setValue(value);
    return *this;
}

} // namespace kmva

// The model view item property.
#include "mva2/kov_mva/view/cdvimodelproperty.h"

namespace kmva {

cDVIModelProperty::cDVIModelProperty(std::uint32_t flags, const kstd::cAsciiString& name,
                                     const char* topic, const char* allowedTypes, const char* help)
    : cDVIAbstractProperty(flags | cNotBindable, name.c_str(), topic,
                           allowedTypes ? allowedTypes : "", help) {}

cDVIModelProperty::cDVIModelProperty(const cDVIModelProperty& other) = default;
cDVIModelProperty& cDVIModelProperty::operator=(const cDVIModelProperty& other) = default;
cDVIModelProperty::~cDVIModelProperty() = default;

cDVIModelProperty& cDVIModelProperty::operator=(const cDMDataModelDescriptor& value) {
    setBinding(value);
    return *this;
}

bool cDVIModelProperty::isDefault() const { return binding() == cDMDataModelDescriptor(); }

} // namespace kmva

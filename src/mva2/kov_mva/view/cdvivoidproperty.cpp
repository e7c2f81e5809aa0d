// The void view item property.
#include "mva2/kov_mva/view/cdvivoidproperty.h"

namespace kmva {

cDVIVoidProperty::cDVIVoidProperty(std::uint32_t flags, const char* name, const char* topic,
                                   const char* allowedTypes, const char* help)
    : cDVIAbstractProperty(flags, name, topic, allowedTypes ? allowedTypes : "void", help) {}

cDVIVoidProperty::cDVIVoidProperty(const cDVIVoidProperty& other) = default;
cDVIVoidProperty& cDVIVoidProperty::operator=(const cDVIVoidProperty& other) = default;
cDVIVoidProperty::~cDVIVoidProperty() = default;

bool cDVIVoidProperty::isDefault() const { return !isBound(); }

bool cDVIVoidProperty::tryLoad(ksa::cAbstractDeserializer& d) {
    tryLoadModel(d);
    return true;
}

} // namespace kmva

// The flag view item property.
#include "mva2/kov_mva/view/cdviboolproperty.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

namespace kmva {

cDVIBoolProperty::cDVIBoolProperty(std::uint32_t flags, const char* name, const char* topic,
                                   const char* allowedTypes, const char* help, bool defaultValue)
    : cDVIAbstractProperty(flags, name, topic, allowedTypes ? allowedTypes : "bool", help),
      mDefault(defaultValue), mValue(defaultValue) {}

cDVIBoolProperty::cDVIBoolProperty(const cDVIBoolProperty& other) = default;
cDVIBoolProperty& cDVIBoolProperty::operator=(const cDVIBoolProperty& other) = default;
cDVIBoolProperty::~cDVIBoolProperty() = default;

cDVIBoolProperty& cDVIBoolProperty::operator=(bool value) noexcept {
    mValue = value;
    return *this;
}

void cDVIBoolProperty::setDefaultValue(bool value) noexcept {
    mDefault = value;
    mValue = value;
}

bool cDVIBoolProperty::isDefault() const { return !isBound() && mValue == mDefault; }

bool cDVIBoolProperty::tryLoad(ksa::cAbstractDeserializer& d) {
    bool value = mDefault;
    if (d.tryFindLabel(name()))
        d.load(value);
    tryLoadModel(d);
    mValue = value;
    return true;
}

void cDVIBoolProperty::store(ksa::cAbstractSerializer& s) const {
    if (mValue != mDefault)
        s.newLabel(name()).store(mValue);
    cDVIAbstractProperty::store(s);
}

} // namespace kmva

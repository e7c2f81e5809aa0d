// The Unicode text view item property.
#include "mva2/kov_mva/view/cdviucstringproperty.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

namespace kmva {

cDVIUCStringProperty::cDVIUCStringProperty(std::uint32_t flags, const char* name, const char* topic,
                                           const char* allowedTypes, const char* help,
                                           const kucs::cString& defaultValue)
    : cDVIAbstractProperty(flags, name, topic, allowedTypes ? allowedTypes : "string", help),
      mDefault(defaultValue), mValue(defaultValue) {}

cDVIUCStringProperty::cDVIUCStringProperty(const cDVIUCStringProperty& other) = default;
cDVIUCStringProperty& cDVIUCStringProperty::operator=(const cDVIUCStringProperty& other) = default;
cDVIUCStringProperty::~cDVIUCStringProperty() = default;

cDVIUCStringProperty& cDVIUCStringProperty::operator=(const kucs::cString& value) {
    mValue = value;
    return *this;
}

bool cDVIUCStringProperty::isDefault() const { return !isBound() && mValue == mDefault; }

bool cDVIUCStringProperty::tryLoad(ksa::cAbstractDeserializer& d) {
    kucs::cString value(mDefault);
    if (d.tryFindLabel(name()))
        d.load(value);
    tryLoadModel(d);
    mValue.swap(value);
    return true;
}

void cDVIUCStringProperty::store(ksa::cAbstractSerializer& s) const {
    if (mValue != mDefault)
        s.newLabel(name()).store(mValue);
    cDVIAbstractProperty::store(s);
}

} // namespace kmva

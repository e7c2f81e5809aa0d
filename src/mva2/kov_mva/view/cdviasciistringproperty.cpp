// The 8-bit text view item property.
#include "mva2/kov_mva/view/cdviasciistringproperty.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

namespace kmva {

cDVIAsciiStringProperty::cDVIAsciiStringProperty(std::uint32_t flags, const char* name,
                                                 const char* topic, const char* allowedTypes,
                                                 const char* help, const char* defaultValue)
    : cDVIAbstractProperty(flags, name, topic, allowedTypes ? allowedTypes : "string", help),
      mDefault(defaultValue), mValue(defaultValue) {}

cDVIAsciiStringProperty::cDVIAsciiStringProperty(const cDVIAsciiStringProperty& other) = default;
cDVIAsciiStringProperty&
cDVIAsciiStringProperty::operator=(const cDVIAsciiStringProperty& other) = default;
cDVIAsciiStringProperty::~cDVIAsciiStringProperty() = default;

cDVIAsciiStringProperty& cDVIAsciiStringProperty::operator=(const kstd::cAsciiString& value) {
    mValue = value;
    return *this;
}

bool cDVIAsciiStringProperty::isDefault() const { return !isBound() && mValue == mDefault; }

bool cDVIAsciiStringProperty::tryLoad(ksa::cAbstractDeserializer& d) {
    kstd::cAsciiString value(mDefault);
    if (d.tryFindLabel(name()))
        d.load(value);
    tryLoadModel(d);
    mValue.swap(value);
    return true;
}

void cDVIAsciiStringProperty::store(ksa::cAbstractSerializer& s) const {
    if (mValue != mDefault)
        s.newLabel(name()).store(mValue);
    cDVIAbstractProperty::store(s);
}

} // namespace kmva

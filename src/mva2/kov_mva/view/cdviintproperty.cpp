// The number view item property.
#include "mva2/kov_mva/view/cdviintproperty.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

namespace kmva {

cDVIIntProperty::cDVIIntProperty(std::uint32_t flags, const char* name, const char* topic,
                                 const char* allowedTypes, const char* help,
                                 std::int64_t defaultValue)
    : cDVIAbstractProperty(flags, name, topic, allowedTypes ? allowedTypes : "decimal", help),
      mDefault(defaultValue), mValue(defaultValue) {}

cDVIIntProperty::cDVIIntProperty(const cDVIIntProperty& other) = default;
cDVIIntProperty& cDVIIntProperty::operator=(const cDVIIntProperty& other) = default;
cDVIIntProperty::~cDVIIntProperty() = default;

cDVIIntProperty& cDVIIntProperty::operator=(std::int64_t value) noexcept {
    mValue = value;
    return *this;
}

bool cDVIIntProperty::isDefault() const { return !isBound() && mValue == mDefault; }

bool cDVIIntProperty::tryLoad(ksa::cAbstractDeserializer& d) {
    std::int64_t value = mDefault;
    if (d.tryFindLabel(name()))
        d.load(value);
    tryLoadModel(d);
    mValue = value;
    return true;
}

void cDVIIntProperty::store(ksa::cAbstractSerializer& s) const {
    if (mValue != mDefault)
        s.newLabel(name()).store(mValue);
    cDVIAbstractProperty::store(s);
}

} // namespace kmva

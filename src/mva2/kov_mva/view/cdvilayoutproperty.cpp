// The layout view item property.
#include "mva2/kov_mva/view/cdvilayoutproperty.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"

namespace kmva {

cDVILayoutProperty::cDVILayoutProperty(Type type, std::uint32_t flags, const char* name,
                                       const char* topic, const char* allowedTypes,
                                       const char* help)
    : cDVIAbstractProperty(flags, name, topic, allowedTypes ? allowedTypes : "", help),
      mType(type) {}

cDVILayoutProperty::cDVILayoutProperty(const cDVILayoutProperty& other) = default;
cDVILayoutProperty& cDVILayoutProperty::operator=(const cDVILayoutProperty& other) = default;
cDVILayoutProperty::~cDVILayoutProperty() = default;

cDVILayoutProperty& cDVILayoutProperty::operator=(const cDVLayoutParameter& value) {
    mValue = value;
    return *this;
}

void cDVILayoutProperty::setDefaultValue(const cDVLayoutParameter& value) {
    mDefault = value;
    mValue = value;
}

const char* cDVILayoutProperty::label() const noexcept {
    return isHorizontal() ? "hLayout" : "vLayout";
}

bool cDVILayoutProperty::isDefault() const { return !isBound() && mValue.isDefault(); }

bool cDVILayoutProperty::tryLoad(ksa::cAbstractDeserializer& d) {
    if (d.tryFindLabel(label())) {
        cDVLayoutParameter value;
        ksa::cContext context(d.getContext(nullptr));
        value.load(d);
        context.release();
        mValue.swap(value);
    }
    return true;
}

void cDVILayoutProperty::store(ksa::cAbstractSerializer& s) const {
    s.newLabel(label());
    ksa::cContext context(s.newContext(nullptr));
    mValue.store(s);
    context.release();
}

} // namespace kmva

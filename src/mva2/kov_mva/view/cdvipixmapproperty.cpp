// The image view item property.
#include "mva2/kov_mva/view/cdvipixmapproperty.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/bytearrayserialization.h"

namespace kmva {

cDVIPixmapProperty::cDVIPixmapProperty(std::uint32_t flags, const char* name, const char* topic,
                                       const char* allowedTypes, const char* help,
                                       const tBytes& defaultValue)
    : cDVIAbstractProperty(flags, name, topic, allowedTypes ? allowedTypes : "byteArray", help),
      mDefault(defaultValue), mValue(defaultValue) {}

cDVIPixmapProperty::cDVIPixmapProperty(const cDVIPixmapProperty& other) = default;
cDVIPixmapProperty& cDVIPixmapProperty::operator=(const cDVIPixmapProperty& other) = default;
cDVIPixmapProperty::~cDVIPixmapProperty() = default;

cDVIPixmapProperty& cDVIPixmapProperty::operator=(const tBytes& value) {
    mValue = value;
    return *this;
}

bool cDVIPixmapProperty::isDefault() const { return !isBound() && mValue == mDefault; }

bool cDVIPixmapProperty::tryLoad(ksa::cAbstractDeserializer& d) {
    tBytes value(mDefault);
    bool read = false;
    if (d.tryFindLabel(name())) {
        ksa::cContext context(d.getContext(nullptr));
        if (d.tryFindLabel(name())) {
            value << d;
            read = true;
        }
        context.release();
    }
    tryLoadModel(d);
    mValue.swap(value);
    return read;
}

void cDVIPixmapProperty::store(ksa::cAbstractSerializer& s) const {
    if (mValue != mDefault) {
        s.newLabel(name());
        ksa::cContext context(s.newContext(nullptr));
        s.newLabel(name());
        mValue >> s;
        context.release();
    }
    cDVIAbstractProperty::store(s);
}

} // namespace kmva

// krmi::cSSValue: comparison and the stored form of a value description.
#include "kov_core/rmi/cssvalue.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"

#include <utility>

namespace krmi {

cSSValue::cSSValue() = default;

cSSValue::~cSSValue() = default;

void cSSValue::swap(cSSValue& other) noexcept {
    mTypeName.swap(other.mTypeName);
    mDescription.swap(other.mDescription);
    std::swap(mAlterable, other.mAlterable);
    std::swap(mVoid, other.mVoid);
}

void cSSValue::set(const kstd::cAsciiString& typeName, bool alterable, bool isVoid) {
    mTypeName = typeName;
    mAlterable = alterable;
    mVoid = isVoid;
}

bool cSSValue::operator!=(const cSSValue& other) const {
    return mTypeName != other.mTypeName || mDescription != other.mDescription ||
           mAlterable != other.mAlterable || mVoid != other.mVoid;
}

ksa::cAbstractSerializer& cSSValue::operator>>(ksa::cAbstractSerializer& s) const {
    s.store(mTypeName);
    s.store(mDescription);
    s.store(mAlterable);
    s.store(mVoid);
    return s;
}

ksa::cAbstractDeserializer& cSSValue::operator<<(ksa::cAbstractDeserializer& d) {
    cSSValue loaded;
    d.load(loaded.mTypeName);
    d.load(loaded.mDescription);
    d.load(loaded.mAlterable);
    d.load(loaded.mVoid);
    swap(loaded);
    return d;
}

void storeParameterList(const kstd::tVector<cSSValue>& parameters, ksa::cAbstractSerializer& s) {
    ksa::cContext context(s.newContext("unknown"));
    for (unsigned int i = 0; i < parameters.size(); ++i)
        parameters[i] >> s;
    context.release();
}

void loadParameterList(kstd::tVector<cSSValue>& parameters, ksa::cAbstractDeserializer& d) {
    kstd::tVector<cSSValue> loaded;
    ksa::cContext context(d.getContext(nullptr));
    while (!d.eoc()) {
        cSSValue value;
        value << d;
        loaded.append(value);
    }
    context.release();
    parameters.swap(loaded);
}

} // namespace krmi

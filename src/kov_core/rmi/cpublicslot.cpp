// krmi::cPublicSlot: the public slot record and its stored form.
#include "kov_core/rmi/cpublicslot.h"

#include "kov_core/rmi/cabstractslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

namespace krmi {

cPublicSlot::cPublicSlot(kstd::tAutoPtr<cAbstractSlotCall> slot, const kstd::cAsciiString& name,
                         const kstd::cAsciiString& returnTypeName,
                         const kstd::cAsciiString& paramTypeNames,
                         const kstd::cAsciiString& description)
    : mpSlot(slot), mName(name), mReturnTypeName(returnTypeName), mParamTypeNames(paramTypeNames),
      mDescription(description) {}

cPublicSlot::~cPublicSlot() = default;

cSSValue& cPublicSlot::addParameter() { return mParameters.append(cSSValue()); }

ksa::cAbstractSerializer& cPublicSlot::operator>>(ksa::cAbstractSerializer& s) const {
    s.store(mName);
    s.store(mReturnTypeName);
    s.store(mParamTypeNames);
    s.store(mDescription);
    storeParameterList(mParameters, s);
    mReturnValue >> s;
    return s;
}

ksa::cAbstractDeserializer& cPublicSlot::operator<<(ksa::cAbstractDeserializer& d) {
    kstd::cAsciiString name, returnTypeName, paramTypeNames, description;
    kstd::tVector<cSSValue> parameters;
    cSSValue returnValue;
    d.load(name);
    d.load(returnTypeName);
    d.load(paramTypeNames);
    d.load(description);
    loadParameterList(parameters, d);
    returnValue << d;
    mName.swap(name);
    mReturnTypeName.swap(returnTypeName);
    mParamTypeNames.swap(paramTypeNames);
    mDescription.swap(description);
    mParameters.swap(parameters);
    mReturnValue.swap(returnValue);
    return d;
}

} // namespace krmi

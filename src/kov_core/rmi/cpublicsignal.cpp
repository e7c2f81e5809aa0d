// krmi::cPublicSignal: the public signal record and its stored form.
#include "kov_core/rmi/cpublicsignal.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

namespace krmi {

cPublicSignal::cPublicSignal(cAbstractSignal& signal, const kstd::cAsciiString& name,
                             const kstd::cAsciiString& returnTypeName,
                             const kstd::cAsciiString& paramTypeNames,
                             cAbstractSignal::InterfaceType type,
                             const kstd::cAsciiString& description)
    : mName(name), mReturnTypeName(returnTypeName), mParamTypeNames(paramTypeNames),
      mDescription(description), mType(type), mSignal(signal) {}

cPublicSignal::~cPublicSignal() = default;

cSSValue& cPublicSignal::addParameter() { return mParameters.append(cSSValue()); }

ksa::cAbstractSerializer& cPublicSignal::operator>>(ksa::cAbstractSerializer& s) const {
    s.store(mName);
    s.store(mReturnTypeName);
    s.store(mParamTypeNames);
    s.store(mDescription);
    s.store(static_cast<unsigned int>(mType));
    storeParameterList(mParameters, s);
    mReturnValue >> s;
    return s;
}

ksa::cAbstractDeserializer& cPublicSignal::operator<<(ksa::cAbstractDeserializer& d) {
    kstd::cAsciiString name, returnTypeName, paramTypeNames, description;
    unsigned int type = 0;
    kstd::tVector<cSSValue> parameters;
    cSSValue returnValue;
    d.load(name);
    d.load(returnTypeName);
    d.load(paramTypeNames);
    d.load(description);
    d.load(type);
    loadParameterList(parameters, d);
    returnValue << d;
    mName.swap(name);
    mReturnTypeName.swap(returnTypeName);
    mParamTypeNames.swap(paramTypeNames);
    mDescription.swap(description);
    mType = static_cast<cAbstractSignal::InterfaceType>(type);
    mParameters.swap(parameters);
    mReturnValue.swap(returnValue);
    return d;
}

} // namespace krmi

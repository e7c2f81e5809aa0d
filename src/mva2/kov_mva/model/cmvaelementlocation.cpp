// kmva::cMVAElementLocation: provider address, model name and element name of an element.
#include "mva2/kov_mva/model/cmvaelementlocation.h"

namespace kmva {

cMVAElementLocation::cMVAElementLocation() = default;

cMVAElementLocation::cMVAElementLocation(const kcs::cComponentAddr& provider,
                                         const kstd::cAsciiString& modelName,
                                         const kstd::cAsciiString& elementName)
    : mModelName(modelName), mElementName(elementName), mModelProviderLocation(provider) {}

cMVAElementLocation::cMVAElementLocation(const cMVAElementLocation& other) = default;

cMVAElementLocation& cMVAElementLocation::operator=(const cMVAElementLocation& other) = default;

cMVAElementLocation::~cMVAElementLocation() = default;

void cMVAElementLocation::swap(cMVAElementLocation& other) noexcept {
    mModelName.swap(other.mModelName);
    mElementName.swap(other.mElementName);
    mModelProviderLocation.swap(other.mModelProviderLocation);
}

bool cMVAElementLocation::matches(const cMVAElementLocation& other) const {
    return mModelProviderLocation == other.mModelProviderLocation &&
           mModelName == other.mModelName && mElementName == other.mElementName;
}

kstd::cAsciiString cMVAElementLocation::toString() const {
    return mModelProviderLocation.toString() + "." + mModelName + "." + mElementName;
}

} // namespace kmva

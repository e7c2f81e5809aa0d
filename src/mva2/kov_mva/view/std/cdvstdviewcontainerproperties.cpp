// The page container view property set.
#include "mva2/kov_mva/view/std/cdvstdviewcontainerproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdViewContainerProperties::cDVStdViewContainerProperties(Type type)
    : mDefaultPage(1, "DefaultPage", "View", nullptr,
                   "This property holds the page displayed by default.", 0),
      mType(type) {}

cDVStdViewContainerProperties::cDVStdViewContainerProperties(
    const cDVStdViewContainerProperties& other) = default;
cDVStdViewContainerProperties&
cDVStdViewContainerProperties::operator=(const cDVStdViewContainerProperties& other) = default;
cDVStdViewContainerProperties::~cDVStdViewContainerProperties() = default;

kstd::cAsciiString cDVStdViewContainerProperties::staticTypeName(Type type) {
    return type == TabBox ? "TabBox" : "ViewContainer";
}

kstd::cAsciiString cDVStdViewContainerProperties::typeName() const { return staticTypeName(mType); }

void cDVStdViewContainerProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mDefaultPage.tryLoad(d);
        cDVStdWidgetViewProperties::load(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "view container");
    }
}

void cDVStdViewContainerProperties::addProperties() {
    addProperty(mDefaultPage);
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva

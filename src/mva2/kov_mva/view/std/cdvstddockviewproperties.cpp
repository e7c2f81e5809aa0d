// The dock view property set.
#include "mva2/kov_mva/view/std/cdvstddockviewproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdDockViewProperties::cDVStdDockViewProperties(ViewType type)
    : mDockOrientation(0x401, "DockOrientation", "View", nullptr, "1 = vertical, 0 = horizontal",
                       0),
      mApplicationWide(0x401, "ApplicationWide", "Dock", nullptr,
                       "When true export dock application wide.", false),
      mDockName(0x401, "DockName", "Dock", nullptr,
                "The name of dock when refer it via cForm and friends.", nullptr),
      mViewType(type) {}

cDVStdDockViewProperties::cDVStdDockViewProperties(const cDVStdDockViewProperties& other) = default;
cDVStdDockViewProperties&
cDVStdDockViewProperties::operator=(const cDVStdDockViewProperties& other) = default;
cDVStdDockViewProperties::~cDVStdDockViewProperties() = default;

kstd::cAsciiString cDVStdDockViewProperties::staticTypeName(ViewType type) {
    if (type == LinearDock)
        return "Linear Dock";
    if (type == 1 || type == 2)
        cMVAExceptions::throwUnknownDockName();
    return "Dock";
}

bool cDVStdDockViewProperties::isCompatibleTypeString(const kstd::cAsciiString& /*type*/) {
    return false;
}

kstd::cAsciiString cDVStdDockViewProperties::typeName() const { return staticTypeName(mViewType); }

void cDVStdDockViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        cDVStdWidgetViewProperties::load(d);
        mDockOrientation.tryLoad(d);
        mApplicationWide.tryLoad(d);
        mDockName.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "Dock");
    }
}

void cDVStdDockViewProperties::addProperties() {
    clearProperties();
    addProperty(mDockName);
    addProperty(mApplicationWide);
    if (mViewType == LinearDock) {
        addProperty(mDockOrientation);
        mDockOrientation.predefinedValues().clear();
        mDockOrientation.predefinedValues().append({0, "Horizontal"});
        mDockOrientation.predefinedValues().append({1, "Vertical"});
    }
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva

// The frame box view property set.
#include "mva2/kov_mva/view/std/cdvstdframeboxproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdFrameBoxProperties::cDVStdFrameBoxProperties()
    : mStyle(1, "Style", "Style", nullptr, "", 0), mShadow(1, "Shadow", "Style", nullptr, "", 0),
      mLineWidth(1, "LineWidth", "Style", nullptr, "Width of lines in pixel.", 2),
      mFrameColor(1, "FrameColor", "Style", nullptr, "Color of frame.", kucs::cString("000000")) {}

cDVStdFrameBoxProperties::cDVStdFrameBoxProperties(const cDVStdFrameBoxProperties& other) = default;
cDVStdFrameBoxProperties&
cDVStdFrameBoxProperties::operator=(const cDVStdFrameBoxProperties& other) = default;
cDVStdFrameBoxProperties::~cDVStdFrameBoxProperties() = default;

kstd::cAsciiString cDVStdFrameBoxProperties::staticTypeName() { return "FrameBox"; }

kstd::cAsciiString cDVStdFrameBoxProperties::typeName() const { return staticTypeName(); }

void cDVStdFrameBoxProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        cDVStdWidgetViewProperties::load(d);
        mStyle.tryLoad(d);
        mShadow.tryLoad(d);
        mLineWidth.tryLoad(d);
        mFrameColor.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "group box");
    }
}

void cDVStdFrameBoxProperties::addProperties() {
    clearProperties();
    cDVIIntProperty::tPredefinedValues& styles = mStyle.predefinedValues();
    styles.clear();
    styles.append({0, "No Frame"});
    styles.append({1, "Box"});
    styles.append({2, "Panel"});
    styles.append({3, "Styled Panel"});
    styles.append({4, "Horizontal Line"});
    styles.append({5, "Vertical Line"});
    mStyle.setMaximum(0);
    mStyle.setMinimum(1);
    cDVIIntProperty::tPredefinedValues& shadows = mShadow.predefinedValues();
    shadows.clear();
    shadows.append({0, "Plain"});
    shadows.append({1, "Raised"});
    shadows.append({2, "Sunken"});
    mShadow.setMaximum(0);
    mShadow.setMinimum(1);
    mLineWidth.setMaximum(20);
    addProperty(mStyle);
    addProperty(mShadow);
    addProperty(mLineWidth);
    addProperty(mFrameColor);
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva

// The LED view property set.
#include "kovqt4uicontrols/src/led/cqledviewproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cQLEDViewProperties::cQLEDViewProperties()
    : mModel(1, "Model", "Model", "bool, int",
             "When connected to a bool the led is on when bool model is true.<br>When "
             "connected to an int the led is on when int model is 1. When int model is greater "
             "than one it's value is interpreted as blink frequency in milli seconds."),
      mRound(1, "round", "View", nullptr, "When true the LED is displayed round.", false),
      mColor(1, "color", "View", nullptr,
             "An integer which represents the color of LED. (Little endien 0xRRGGBB.)", 0xff0000) {}

cQLEDViewProperties::cQLEDViewProperties(const cQLEDViewProperties& other) = default;
cQLEDViewProperties& cQLEDViewProperties::operator=(const cQLEDViewProperties& other) = default;
cQLEDViewProperties::~cQLEDViewProperties() = default;

kstd::cAsciiString cQLEDViewProperties::staticTypeName() { return "LED"; }

kstd::cAsciiString cQLEDViewProperties::typeName() const { return staticTypeName(); }

void cQLEDViewProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mRound.tryLoad(d);
        mColor.tryLoad(d);
        mModel.tryLoad(d);
        cDVStdWidgetViewProperties::load(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "LED");
    }
}

void cQLEDViewProperties::addProperties() {
    clearProperties();
    mColor.predefinedValues().clear();
    mColor.predefinedValues().append({0xff0000, "red"});
    mColor.predefinedValues().append({0x00ff00, "green"});
    mColor.predefinedValues().append({0x0000ff, "blue"});
    mColor.predefinedValues().append({0xffffff, "white"});
    mColor.predefinedValues().append({0xffff00, "yellow"});
    addProperty(mModel);
    addProperty(mRound);
    addProperty(mColor);
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva

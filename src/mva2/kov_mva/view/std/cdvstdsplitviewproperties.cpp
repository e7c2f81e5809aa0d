// The splitter view property set.
#include "mva2/kov_mva/view/std/cdvstdsplitviewproperties.h"

namespace kmva {

cDVStdSplitViewProperties::cDVStdSplitViewProperties()
    : mOrientation(1, "Orientation", "View", nullptr,
                   "The orientation of split view. 1 = vertical, 0 = horizontal", 0),
      mSplitValue(3, "SplitValue", "Model", "decimal",
                  "Percentual splitsize.<br>This property is read and splitter will setup with "
                  "the value of this model. When user changes the splitter the model is "
                  "adjusted.",
                  50) {}

cDVStdSplitViewProperties::cDVStdSplitViewProperties(const cDVStdSplitViewProperties& other) =
    default;
cDVStdSplitViewProperties&
cDVStdSplitViewProperties::operator=(const cDVStdSplitViewProperties& other) = default;
cDVStdSplitViewProperties::~cDVStdSplitViewProperties() = default;

kstd::cAsciiString cDVStdSplitViewProperties::staticTypeName() { return "Splitter"; }

kstd::cAsciiString cDVStdSplitViewProperties::typeName() const { return staticTypeName(); }

void cDVStdSplitViewProperties::load(ksa::cAbstractDeserializer& d) {
    mOrientation.tryLoad(d);
    mSplitValue.tryLoad(d);
}

void cDVStdSplitViewProperties::addProperties() {
    clearProperties();
    mOrientation.predefinedValues().clear();
    mOrientation.predefinedValues().append({0, "Horizontal"});
    mOrientation.predefinedValues().append({1, "Vertical"});
    mOrientation.setMaximum(0);
    mOrientation.setMinimum(1);
    mSplitValue.setMaximum(100);
    mSplitValue.setMinimum(0);
    addProperty(mSplitValue);
    addProperty(mOrientation);
}

} // namespace kmva

// The group box view property set.
#include "mva2/kov_mva/view/std/cdvstdgroupboxproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdGroupBoxProperties::cDVStdGroupBoxProperties()
    : mLabel(1, "Label", "View", nullptr,
             "This is the label for the widget. Allowed are string models.", kucs::cString()),
      mModel(0x403, "Model", "Model", "bool",
             "When connected to a bool the groupbox is checkable.<br>Note that the connected "
             "bool also enables / disables the groupbox.") {}

cDVStdGroupBoxProperties::cDVStdGroupBoxProperties(const cDVStdGroupBoxProperties& other) = default;
cDVStdGroupBoxProperties&
cDVStdGroupBoxProperties::operator=(const cDVStdGroupBoxProperties& other) = default;
cDVStdGroupBoxProperties::~cDVStdGroupBoxProperties() = default;

kstd::cAsciiString cDVStdGroupBoxProperties::staticTypeName() { return "GroupBox"; }

kstd::cAsciiString cDVStdGroupBoxProperties::typeName() const { return staticTypeName(); }

void cDVStdGroupBoxProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        cDVStdWidgetViewProperties::load(d);
        mLabel.tryLoad(d);
        mModel.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "group box");
    }
}

void cDVStdGroupBoxProperties::addProperties() {
    clearProperties();
    addProperty(mModel);
    addProperty(mLabel);
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva

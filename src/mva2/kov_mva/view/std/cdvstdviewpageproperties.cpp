// The view page property set.
#include "mva2/kov_mva/view/std/cdvstdviewpageproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDVStdViewPageProperties::cDVStdViewPageProperties()
    : mLabel(1, "Label", "View", nullptr,
             "This is the label for the widget. Allowed are string models.", kucs::cString()),
      mHLayout(cDVILayoutProperty::Horizontal, 0x401, "hLayout", "Layout", nullptr,
               "Horizontal layout settings."),
      mVLayout(cDVILayoutProperty::Vertical, 0x401, "vLayout", "Layout", nullptr,
               "Vertical layout settings.") {}

cDVStdViewPageProperties::cDVStdViewPageProperties(const cDVStdViewPageProperties& other) = default;
cDVStdViewPageProperties&
cDVStdViewPageProperties::operator=(const cDVStdViewPageProperties& other) = default;
cDVStdViewPageProperties::~cDVStdViewPageProperties() = default;

kstd::cAsciiString cDVStdViewPageProperties::staticTypeName() { return "ViewPage"; }

kstd::cAsciiString cDVStdViewPageProperties::typeName() const { return staticTypeName(); }

void cDVStdViewPageProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mLabel.tryLoad(d);
        mHLayout.tryLoad(d);
        mVLayout.tryLoad(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "view page");
    }
}

void cDVStdViewPageProperties::addProperties() {
    clearProperties();
    addProperty(mLabel);
    addProperty(mHLayout);
    addProperty(mVLayout);
}

} // namespace kmva

// The layout box view property sets: spacing and margins.
#include "mva2/kov_mva/view/std/cdvstdboxviewproperties.h"

namespace kmva {

namespace {
const char* const cMarginHelp = "Layout margin in pixel.";
}

cDVStdBoxViewProperties::cDVStdBoxViewProperties()
    : mSpacing(1, "Spacing", "View", nullptr, cMarginHelp, 0),
      mMarginLeft(1, "MarginLeft", "View", nullptr, cMarginHelp, 0),
      mMarginRight(1, "MarginRight", "View", nullptr, cMarginHelp, 0),
      mMarginTop(1, "MarginTop", "View", nullptr, cMarginHelp, 0),
      mMarginBottom(1, "MarginBottom", "View", nullptr, cMarginHelp, 0) {}

cDVStdBoxViewProperties::cDVStdBoxViewProperties(const cDVStdBoxViewProperties& other) = default;
cDVStdBoxViewProperties&
cDVStdBoxViewProperties::operator=(const cDVStdBoxViewProperties& other) = default;
cDVStdBoxViewProperties::~cDVStdBoxViewProperties() = default;

void cDVStdBoxViewProperties::load(ksa::cAbstractDeserializer& d) {
    mSpacing.tryLoad(d);
    cDVIIntProperty margin(1, "Margin", "View", nullptr, cMarginHelp, 0); // older forms
    margin.tryLoad(d);
    mMarginLeft.tryLoad(d);
    mMarginRight.tryLoad(d);
    mMarginTop.tryLoad(d);
    mMarginBottom.tryLoad(d);
    if (margin.value() != 0) {
        mMarginLeft = margin.value();
        mMarginRight = margin.value();
        mMarginTop = margin.value();
        mMarginBottom = margin.value();
    }
}

void cDVStdBoxViewProperties::addProperties() {
    for (cDVIIntProperty* p :
         {&mSpacing, &mMarginLeft, &mMarginRight, &mMarginTop, &mMarginBottom}) {
        p->setMaximum(100);
        addProperty(*p);
    }
}

} // namespace kmva

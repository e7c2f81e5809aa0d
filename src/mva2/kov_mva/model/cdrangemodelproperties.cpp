// kmva::cDRangeModelProperties: floating-point limits of a node's value.
#include "mva2/kov_mva/model/cdrangemodelproperties.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cDRangeModelProperties::~cDRangeModelProperties() = default;

void cDRangeModelProperties::setMinValue(double v) {
    mMinValue = v;
    touch();
}

void cDRangeModelProperties::setMaxValue(double v) {
    mMaxValue = v;
    touch();
}

void cDRangeModelProperties::setRange(double min, double max) {
    mMinValue = min;
    mMaxValue = max;
    touch();
}

void cDRangeModelProperties::checkRange(double v, const cAbstractNodeUI& node) const {
    // Comparisons with a NaN are false: a NaN value passes, a NaN limit disables its side.
    if (mMinValue == mMaxValue)
        return;
    if (v < mMinValue)
        throwMinValue(node);
    if (v > mMaxValue)
        throwMaxValue(node);
}

void cDRangeModelProperties::throwMinValue(const cAbstractNodeUI& node) const {
    cMVAExceptions::throwMinValue(mMinValue, node.name());
}

void cDRangeModelProperties::throwMaxValue(const cAbstractNodeUI& node) const {
    cMVAExceptions::throwMaxValue(mMaxValue, node.name());
}

void cDRangeModelProperties::store(ksa::cAbstractSerializer& s) const {
    const bool labels = !s.noLabelsPreferred();
    if (labels)
        s.newLabel("MinValue");
    s.store(mMinValue);
    if (labels)
        s.newLabel("MaxValue");
    s.store(mMaxValue);
    cBasicModelProperties::store(s);
}

void cDRangeModelProperties::load(ksa::cAbstractDeserializer& d) {
    const bool labels = !d.noLabelsPreferred();
    double minValue = 0.0;
    double maxValue = 0.0;
    if (labels)
        d.findLabel("MinValue");
    d.load(minValue);
    if (labels)
        d.findLabel("MaxValue");
    d.load(maxValue);
    loadFlags(d);
    mMinValue = minValue;
    mMaxValue = maxValue;
    touch();
}

} // namespace kmva

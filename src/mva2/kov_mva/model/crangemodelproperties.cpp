// kmva::cRangeModelProperties: signed 64-bit limits of a node's value.
#include "mva2/kov_mva/model/crangemodelproperties.h"

#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cRangeModelProperties::~cRangeModelProperties() = default;

void cRangeModelProperties::setMinValue(std::int64_t v) {
    mMinValue = v;
    touch();
}

void cRangeModelProperties::setMaxValue(std::int64_t v) {
    mMaxValue = v;
    touch();
}

void cRangeModelProperties::setRange(std::int64_t min, std::int64_t max) {
    mMinValue = min;
    mMaxValue = max;
    touch();
}

void cRangeModelProperties::throwMinValue(const cAbstractNodeUI& node) const {
    cMVAExceptions::throwMinValue(mMinValue, node.name());
}

void cRangeModelProperties::throwMaxValue(const cAbstractNodeUI& node) const {
    cMVAExceptions::throwMaxValue(mMaxValue, node.name());
}

} // namespace kmva

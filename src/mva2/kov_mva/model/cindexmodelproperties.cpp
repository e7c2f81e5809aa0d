// kmva::cIndexModelProperties: the current index that views keep in a node.
#include "mva2/kov_mva/model/cindexmodelproperties.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

namespace kmva {

cIndexModelProperties::~cIndexModelProperties() = default;

void cIndexModelProperties::setCurrentIndex(std::uint64_t v) {
    mCurrentIndex = v;
    touch();
}

void cIndexModelProperties::store(ksa::cAbstractSerializer& s) const {
    if (!s.noLabelsPreferred())
        s.newLabel("Index");
    s.store(mCurrentIndex);
    cBasicModelProperties::store(s);
}

void cIndexModelProperties::load(ksa::cAbstractDeserializer& d) {
    if (!d.noLabelsPreferred())
        d.findLabel("Index");
    std::uint64_t index = 0;
    d.load(index);
    loadFlags(d);
    mCurrentIndex = index;
    touch();
}

} // namespace kmva

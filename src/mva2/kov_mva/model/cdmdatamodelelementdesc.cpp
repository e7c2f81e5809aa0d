// kmva::cDMDataModelElementDesc: comparison and stream form.
#include "mva2/kov_mva/model/cdmdatamodelelementdesc.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

namespace kmva {

cDMDataModelElementDesc::cDMDataModelElementDesc(const kstd::cAsciiString& name,
                                                 const kstd::cAsciiString& type,
                                                 std::uint32_t index)
    : mName(name), mType(type), mIndex(index) {}

bool cDMDataModelElementDesc::operator==(const cDMDataModelElementDesc& other) const {
    return mIndex == other.mIndex && mName == other.mName && mType == other.mType;
}

ksa::cAbstractSerializer& cDMDataModelElementDesc::operator>>(ksa::cAbstractSerializer& s) const {
    s.store(mType);
    s.store(mName);
    s.store(static_cast<unsigned int>(mIndex));
    return s;
}

ksa::cAbstractDeserializer& cDMDataModelElementDesc::operator<<(ksa::cAbstractDeserializer& d) {
    kstd::cAsciiString type;
    kstd::cAsciiString name;
    unsigned int index = 0;
    d.load(type);
    d.load(name);
    d.load(index);
    mType.swap(type);
    mName.swap(name);
    mIndex = index;
    return d;
}

} // namespace kmva

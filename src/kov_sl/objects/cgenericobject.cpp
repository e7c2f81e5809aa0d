// The value holder of the elementary script types.
#include "kov_sl/objects/cgenericobject.h"

#include "kov_core/ucs/climessage.h"

#include <any>

namespace ksl {

cGenericObject& cGenericObject::operator=(const cGenericObject& other) {
    if (this == &other)
        return *this;
    mCharge.set(typeMgr(), heldBytes(other.mData));
    cAbstractObject::operator=(other);
    mData = other.mData;
    return *this;
}

cGenericObject::~cGenericObject() = default;

void cGenericObject::setVarData(const tVarData& data) {
    if (&data == &mData)
        return;
    mCharge.set(typeMgr(), heldBytes(data));
    mData = data;
}

std::uint64_t cGenericObject::payloadBytes(const tVarData& data) {
    std::uint64_t bytes = std::uint64_t(data.mText.length()) * sizeof(unsigned int) +
                          data.mBytes.length();
    if (const auto* message = std::any_cast<kucs::cLIMessage>(&data.mOther))
        bytes += message->heldLength() * sizeof(unsigned int);
    return bytes;
}

} // namespace ksl

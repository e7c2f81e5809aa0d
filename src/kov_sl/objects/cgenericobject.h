// ksl::cGenericObject: the value holder of every elementary script type; its typed
// subclass tGenericObject<T, V> supplies the type, the copies and the truth value.
#pragma once

#include "kov_sl/objects/cabstractobject.h"

namespace ksl {

/// A script value whose variable data is one payload (tVarData).
class cGenericObject : public cAbstractObject {
public:
    /// An empty payload.
    explicit cGenericObject(cTypeManager& typeMgr) noexcept : cAbstractObject(typeMgr) {}
    /// The copy's payload is charged before it is made (runtime error 1604 beyond the
    /// limit of all values).
    cGenericObject(const cGenericObject& other)
        : cAbstractObject(other), mCharge(other.typeMgr(), heldBytes(other.mData)),
          mData(other.mData) {}
    /// A nameless, non-const copy of other.
    cGenericObject(const cGenericObject& other, TmpCopyTag tag)
        : cAbstractObject(other, tag), mCharge(other.typeMgr(), heldBytes(other.mData)),
          mData(other.mData) {}
    cGenericObject& operator=(const cGenericObject& other);
    ~cGenericObject() override;

    /// Replaces the payload.
    void setVarData(const tVarData& data) override;
    [[nodiscard]] tVarData& varData() override { return mData; }
    [[nodiscard]] const tVarData& varData() const override { return mData; }
    /// Charges the payload at bytes.
    void chargeValueBytes(std::uint64_t bytes) override { mCharge.set(typeMgr(), bytes); }
    /// Charges bytes when they stay within the limit and add too little to look at the
    /// clock; false, with nothing changed, when not (chargeValueBytes raises or looks).
    [[nodiscard]] bool tryChargeValueBytes(std::uint64_t bytes) {
        return mCharge.trySet(typeMgr(), bytes);
    }
    /// Charges the payload as it is now.
    void recharge() {
        if (mCharge.bytes() != 0 || !mData.mText.empty() || !mData.mBytes.empty() ||
            mData.mOther.has_value())
            mCharge.set(typeMgr(), payloadBytes(mData));
    }
    /// The memory a payload holds: four bytes per character, its bytes, a message's texts
    /// at four bytes per character.
    [[nodiscard]] static std::uint64_t heldBytes(const tVarData& data) {
        if (data.mText.empty() && data.mBytes.empty() && !data.mOther.has_value())
            return 0;
        return payloadBytes(data);
    }

private:
    [[nodiscard]] static std::uint64_t payloadBytes(const tVarData& data);

    cValueCharge mCharge;
    tVarData mData;
};

} // namespace ksl

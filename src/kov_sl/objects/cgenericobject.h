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
    cGenericObject(const cGenericObject& other) = default;
    /// A nameless, non-const copy of other.
    cGenericObject(const cGenericObject& other, TmpCopyTag tag)
        : cAbstractObject(other, tag), mData(other.mData) {}
    cGenericObject& operator=(const cGenericObject& other) = default;
    ~cGenericObject() override;

    /// Replaces the payload.
    void setVarData(const tVarData& data) override;
    [[nodiscard]] tVarData& varData() override { return mData; }
    [[nodiscard]] const tVarData& varData() const override { return mData; }

private:
    tVarData mData;
};

} // namespace ksl

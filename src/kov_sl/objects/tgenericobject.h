// ksl::tGenericObject<T, V>: a value of the built-in type class T that embeds its own
// instance of T and is created from a value V.
#pragma once

#include "kov_sl/objects/cgenericobject.h"

namespace ksl {

/// A generic object with its own type instance. T is a built-in type class constructible
/// from the type manager, with static setConstValue(cAbstractObject&, const V&) and
/// isTrue(const cAbstractObject&).
template <class T, class V> class tGenericObject : public cGenericObject {
public:
    /// A nameless object holding value (stored by T::setConstValue).
    tGenericObject(cTypeManager& typeMgr, const V& value)
        : cGenericObject(typeMgr), mType(typeMgr) {
        T::setConstValue(*this, value);
    }
    tGenericObject(const tGenericObject& other) = default;
    /// A nameless, non-const copy of other.
    tGenericObject(const tGenericObject& other, TmpCopyTag tag)
        : cGenericObject(other, tag), mType(other.mType) {}
    tGenericObject& operator=(const tGenericObject& other) = default;
    ~tGenericObject() override = default;

    /// A clone that keeps name, flags, type instance and value.
    [[nodiscard]] cAbstractObject* createCopy() const override { return new tGenericObject(*this); }
    /// A clone that is not const and has no name.
    [[nodiscard]] cAbstractObject* createTmpCopy() const override {
        return new tGenericObject(*this, TmpCopy);
    }
    [[nodiscard]] cAbstractType& type() override { return mType; }
    [[nodiscard]] const cAbstractType& type() const override { return mType; }
    [[nodiscard]] bool isTrue() const override { return T::isTrue(*this); }

    /// The embedded type instance with its own class.
    [[nodiscard]] T& ownType() noexcept { return mType; }
    [[nodiscard]] const T& ownType() const noexcept { return mType; }

private:
    T mType;
};

} // namespace ksl

// ksl::tGenericObject<T, V>: a value of the built-in type class T that embeds its own
// instance of T and is created from a value V.
#pragma once

#include "kov_sl/objects/cgenericobject.h"

#include <cstdint>
#include <type_traits>

namespace kucs {
class cString;
} // namespace kucs

namespace ksl {

class cBITBool;
class cBITDouble;
class cBITInt64;
class cBITString;
class cBITUInt64;

/// The plain kind of tGenericObject<T, V>: the value classes the operators compute on
/// directly.
template <class T, class V> constexpr cAbstractObject::PlainKind plainKindOf() noexcept {
    using Kind = cAbstractObject::PlainKind;
    if constexpr (std::is_same_v<T, cBITInt64> && std::is_same_v<V, std::int64_t>)
        return Kind::Int;
    else if constexpr (std::is_same_v<T, cBITUInt64> && std::is_same_v<V, std::uint64_t>)
        return Kind::UInt;
    else if constexpr (std::is_same_v<T, cBITDouble> && std::is_same_v<V, double>)
        return Kind::Double;
    else if constexpr (std::is_same_v<T, cBITBool> && std::is_same_v<V, bool>)
        return Kind::Bool;
    else if constexpr (std::is_same_v<T, cBITString> && std::is_same_v<V, kucs::cString>)
        return Kind::String;
    else
        return Kind::Other;
}

/// A generic object with its own type instance. T is a built-in type class constructible
/// from the type manager, with static setConstValue(cAbstractObject&, const V&) and
/// isTrue(const cAbstractObject&).
/// Final: its plain kind (plainKindOf) names the exact class.
template <class T, class V> class tGenericObject final : public cGenericObject {
public:
    /// A nameless object holding value (stored by T::setConstValue).
    tGenericObject(cTypeManager& typeMgr, const V& value)
        : cGenericObject(typeMgr), mType(typeMgr) {
        setPlainKind(plainKindOf<T, V>());
        T::setConstValue(*this, value);
        recharge();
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

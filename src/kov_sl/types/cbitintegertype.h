// ksl::cBITIntegerType: what the signed and unsigned built-in integer types share: the
// width and its name, the operator frame around the shared integer arithmetic, conversions,
// object creation and the flat form by width.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cintegerarithmetic.h"

#include <cstdint>

namespace ksl {

/// Base of cBITInt64 and cBITUInt64. Holds the width in bits, the width name and whether
/// values are signed; the operators keep values of this type's objects fitted to the width.
/// The kind decides the names ("int"/"piInt8".. or "uint"/"piUInt8"..), the type id (int or
/// uint) and the class of the objects it makes (tIntObject or tUIntObject).
class cBITIntegerType : public cAbstractType {
public:
    /// Stores the width, names the type by it (8, 16, 32, 64: "piInt32", "piUInt32"; other
    /// widths: an empty name) and sets the kind's type id; values are not touched.
    void setWidth(std::uint64_t width) override;
    /// From bool (its word, zero-extended), enum, int or uint (the 64-bit word), fitted to
    /// this type; runtime error 1403 for other types.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    createFromOther(cTypeManager& typeMgr, const cAbstractObject& other) const override;
    /// To bool (value not 0), int or uint (the same word, width 64), a double for the
    /// targets void, double, bytes, string and array (the value read by this type's kind);
    /// runtime error 1401 for others.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    convertToOther(cTypeManager& typeMgr, const cAbstractObject& object,
                   const cAbstractType& target) const override;
    /// A value 0 of this type (see createFitted) named name.
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// Reads by this type's width, sign- or zero-extended by the kind, and stores the word as
    /// fresh variable data.
    void flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                         int flags) override;
    /// False.
    [[nodiscard]] bool isComplexType() const override;
    [[nodiscard]] std::uint64_t width() const override;
    /// width() without a virtual call.
    [[nodiscard]] std::uint64_t bitWidth() const noexcept { return miWidth; }
    /// Binary operators (64-bit, signed or unsigned by the type), then the result fitted to
    /// its type's width. "/", "%", "/=", "%=" by 0: runtime error 1600 naming the left
    /// object.
    void applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<cAbstractObject>& left,
                                 kstd::tSharedObject<cAbstractObject>& right) override;
    /// Postfix "++", "--": the old value as temporary; the operand changed and fitted.
    void applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// Prefix "!", "~", "++", "--", "-", "+"; the operand fitted afterwards.
    void applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// An 8-, 16-, 32- or (other widths) 64-bit value by this type's width.
    void flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                       int flags) const override;

    /// The width name: the type's name after construction.
    [[nodiscard]] const kstd::cAsciiString& widthName() const noexcept {
        return mWidthName.text();
    }
    /// The value is not 0.
    [[nodiscard]] static bool isTrue(const cAbstractObject& object);
    /// Whether other is an equal copy of this type: type id, custom type id, name, method
    /// scope, width, width name and kind; false when either is deprecated.
    [[nodiscard]] bool sameIdentity(const cBITIntegerType& other) const noexcept {
        return typeId() == other.typeId() && customTypeId() == other.customTypeId() &&
               miWidth == other.miWidth && mKind == other.mKind &&
               sharedName() == other.sharedName() && mWidthName == other.mWidthName &&
               !isDeprecated() && !other.isDeprecated() && methodScope() == other.methodScope();
    }

protected:
    /// The kind's default type ("int" or "uint"): width 64.
    explicit cBITIntegerType(cIntegerArithmetic::Kind kind);
    /// setWidth(width) on the kind's type.
    cBITIntegerType(cIntegerArithmetic::Kind kind, std::uint64_t width);
    cBITIntegerType(const cBITIntegerType& other) = default;
    cBITIntegerType& operator=(const cBITIntegerType& other) = default;
    ~cBITIntegerType() override;

    /// Stores width and names it by widthNames (the names of 8, 16, 32 and 64 bits; other
    /// widths: an empty name).
    void storeWidth(std::uint64_t width, const char* const (&widthNames)[4]);
    /// What storeWidth(creator's width, widthNames) stores, the width name shared from
    /// creator's copy of it (made once per width): a new value's type allocates nothing.
    void storeWidthOf(const cBITIntegerType& creator, const char* const (&widthNames)[4]);
    /// A new object (owned by the caller) of the kind's value class holding word fitted to
    /// this type's width, whose type has this type's width and name.
    [[nodiscard]] cAbstractObject* createFitted(cTypeManager& typeMgr, std::int64_t word) const;

    /// Shared, so that copying the type (every temporary does) allocates nothing.
    cSharedText mWidthName;
    std::uint64_t miWidth = 0;
    cIntegerArithmetic::Kind mKind;

private:
    /// The width name storeWidth gives miMadeWidth, for storeWidthOf; none made yet while
    /// mbMadeWidthName is false.
    mutable cSharedText mMadeWidthName;
    mutable std::uint64_t miMadeWidth = 0;
    mutable bool mbMadeWidthName = false;

    /// Takes creator's width, width name and name, with this type's kind's id.
    void takeIdentityOf(const cBITIntegerType& creator);

    void intApplyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                   kstd::tSharedObject<cAbstractObject>& left,
                                   kstd::tSharedObject<cAbstractObject>& right);
    void intApplyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                    kstd::tSharedObject<cAbstractObject>& left,
                                    kstd::tSharedObject<cAbstractObject>& right);
    void intApplyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                   kstd::tSharedObject<cAbstractObject>& left);
};

} // namespace ksl

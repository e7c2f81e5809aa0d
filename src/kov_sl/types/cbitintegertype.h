// ksl::cBITIntegerType: what the signed and unsigned built-in integer types share: the
// width and its name, the operator frame around the shared integer arithmetic and the
// flat form by width.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cintegerarithmetic.h"

#include <cstdint>

namespace ksl {

/// Base of cBITInt64 and cBITUInt64. Holds the width in bits, the width name and whether
/// values are signed; the operators keep values of this type's objects fitted to the width.
class cBITIntegerType : public cAbstractType {
public:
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
    /// Width 64 named defaultName (shared).
    cBITIntegerType(cIntegerArithmetic::Kind kind, const cSharedText& defaultName);
    cBITIntegerType(const cBITIntegerType& other) = default;
    cBITIntegerType& operator=(const cBITIntegerType& other) = default;
    ~cBITIntegerType() override;

    /// Stores width and names it by widthNames (the names of 8, 16, 32 and 64 bits; other
    /// widths: an empty name).
    void storeWidth(std::uint64_t width, const char* const (&widthNames)[4]);
    /// What storeWidth(creator's width, widthNames) stores, the width name shared from
    /// creator's copy of it (made once per width): a new value's type allocates nothing.
    void storeWidthOf(const cBITIntegerType& creator, const char* const (&widthNames)[4]);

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

// ksl::cBITInt64: the built-in signed integer types "int", "piInt8", "piInt16", "piInt32"
// and "piInt64": 64-bit arithmetic, values fitted to the type's width by sign extension.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cabstracttype.h"

#include <cstdint>

namespace ksl {

/// Type id 40. Holds its width in bits and its width name ("int" for the default type,
/// "piInt8" ... "piInt64" after setWidth() with 8, 16, 32, 64, empty for other widths).
/// The value is the signed 64-bit word of tVarData::miInteger; the operators keep values
/// of this type's objects fitted to the width.
class cBITInt64 : public cAbstractType {
public:
    /// The type "int": width 64.
    explicit cBITInt64(cTypeManager& typeMgr);
    /// setWidth(width): named by the width ("piInt32"; width 12: an empty name).
    cBITInt64(cTypeManager& typeMgr, std::int64_t width);
    cBITInt64(const cBITInt64& other) = default;
    cBITInt64& operator=(const cBITInt64& other) = default;
    ~cBITInt64() override;

    /// False.
    [[nodiscard]] bool isComplexType() const override;
    /// Stores the width and names the type by it (id stays 40); values are not touched.
    void setWidth(std::uint64_t width) override;
    [[nodiscard]] std::uint64_t width() const override;
    /// Binary operators (64-bit, signed), then the result fitted to its type's width. The
    /// assignment forms convert a right operand that is no int to intType() first. "/",
    /// "%", "/=", "%=" by 0: runtime error 1600 naming the left object.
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
    /// From bool (its word, zero-extended), enum, int or uint (the 64-bit word), fitted to
    /// this type; runtime error 1403 for other types.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    createFromOther(cTypeManager& typeMgr, const cAbstractObject& other) const override;
    /// To bool (value not 0), int or uint (the same word, width 64), a double for the
    /// targets void, double, bytes, string and array; runtime error 1401 for others.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    convertToOther(cTypeManager& typeMgr, const cAbstractObject& object,
                   const cAbstractType& target) const override;
    /// createInt(0) named name.
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// A signed 8-, 16-, 32- or (other widths) 64-bit value by this type's width.
    void flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                       int flags) const override;
    /// Reads by this type's width, sign-extended, and stores with setConstValue().
    void flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                         int flags) override;

    /// A new cBuildInIntConstructor for this type and its width.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;

    /// A new object (owned by the caller) holding value fitted to this type's width, whose
    /// type has this type's width and name.
    [[nodiscard]] cAbstractObject* createInt(cTypeManager& typeMgr, std::int64_t value) const;
    /// The width name: the type's name after construction.
    [[nodiscard]] const kstd::cAsciiString& widthName() const noexcept { return mWidthName; }

    /// The value is not 0.
    [[nodiscard]] static bool isTrue(const cAbstractObject& object);
    /// Fresh variable data holding value, not fitted.
    static void setConstValue(cAbstractObject& object, std::int64_t value);

private:
    void intApplyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                   kstd::tSharedObject<cAbstractObject>& left,
                                   kstd::tSharedObject<cAbstractObject>& right);
    void intApplyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                    kstd::tSharedObject<cAbstractObject>& left,
                                    kstd::tSharedObject<cAbstractObject>& right);
    void intApplyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                   kstd::tSharedObject<cAbstractObject>& left);

    kstd::cAsciiString mWidthName;
    std::uint64_t miWidth = 0;
};

/// An int value with its own cBITInt64.
using tIntObject = tGenericObject<cBITInt64, std::int64_t>;
/// The int that the enum operator "|" makes from a 32-bit value (default type "int").
using tInt32Object = tGenericObject<cBITInt64, int>;

} // namespace ksl

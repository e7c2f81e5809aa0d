// ksl::cBITDouble: the built-in script type "double" (IEEE 754), its operators, its
// conversions from and to the integer kinds and the rounding of a double to an int.
#pragma once

#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cabstracttype.h"

#include <cstdint>

namespace ksl {

/// Type id 60, name "double"; no fields beyond the base. The value lives in
/// tVarData::mdReal.
class cBITDouble : public cAbstractType {
public:
    explicit cBITDouble(cTypeManager& typeMgr);
    cBITDouble(const cBITDouble& other) = default;
    cBITDouble& operator=(const cBITDouble& other) = default;
    ~cBITDouble() override;

    /// False.
    [[nodiscard]] bool isComplexType() const override;
    /// Binary operators; comparisons yield the double 1.0 or 0.0. The assignment forms
    /// convert a right operand that is no double to doubleType() first. "/" and "/=" by
    /// 0.0 or -0.0: runtime error 1600; "%", shifts, bit operators and their assignment
    /// forms: runtime error 1200, both naming the left object.
    void applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<cAbstractObject>& left,
                                 kstd::tSharedObject<cAbstractObject>& right) override;
    /// Postfix "++", "--": the old value as temporary.
    void applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// Prefix "!", "++", "--", "-", "+"; "~" and unknown ids: the internal
    /// invalid-operator error.
    void applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// From enum and uint (read unsigned), int (signed), double (a temporary copy);
    /// runtime error 1403 for others, bool included.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    createFromOther(cTypeManager& typeMgr, const cAbstractObject& other) const override;
    /// To int (default type) and uint holding roundToInt() of the value, to double a
    /// temporary copy; runtime error 1401 for others, bool included.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    convertToOther(cTypeManager& typeMgr, const cAbstractObject& object,
                   const cAbstractType& target) const override;
    /// A double of 0.0 named name.
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// One double.
    void flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                       int flags) const override;
    /// Reads one double and stores it with setConstValue().
    void flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                         int flags) override;
    /// A new cBuildInDoubleConstructor for this type.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;

    /// Rounds halves away from zero. Values at or beyond 2147483647.5 or -2147483648.5
    /// raise kstd::cRuntimeException "Invalid double value when rounding to int"; a NaN
    /// gives -9223372036854775808.
    [[nodiscard]] static std::int64_t roundToInt(double value);
    /// The value is not 0.0 (a NaN is true, -0.0 false).
    [[nodiscard]] static bool isTrue(const cAbstractObject& object);
    /// Fresh variable data holding value.
    static void setConstValue(cAbstractObject& object, double value);
};

/// A double value with its own cBITDouble.
using tDoubleObject = tGenericObject<cBITDouble, double>;

} // namespace ksl

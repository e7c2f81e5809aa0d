// ksl::cBITBool: the built-in script type "bool"; a value is a 32-bit word, true when it is
// not 0, on which the operators compute as unsigned numbers modulo 2^32.
#pragma once

#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cabstracttype.h"

namespace ksl {

/// Type id 20, name "bool"; no fields beyond the base. The word lives in
/// tVarData::miBool; setConstValue() and the conversions store 0 or 1, but operators keep
/// whatever word they compute (0xFFFFFFFF after unary minus, 2 after true + true).
class cBITBool : public cAbstractType {
public:
    explicit cBITBool(cTypeManager& typeMgr);
    cBITBool(const cBITBool& other) = default;
    cBITBool& operator=(const cBITBool& other) = default;
    ~cBITBool() override;

    /// False.
    [[nodiscard]] bool isComplexType() const override;
    /// Binary operators on the two words; the assignment forms convert a right operand of
    /// another type to boolType() first. "/" and "%" (also "/=", "%=") by 0: runtime error
    /// 1600 naming the left object; unknown ids: the internal invalid-operator error.
    void applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<cAbstractObject>& left,
                                 kstd::tSharedObject<cAbstractObject>& right) override;
    /// Postfix "++" (the old value as temporary; the operand becomes 1); every other id,
    /// "--" included: the internal invalid-operator error.
    void applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// Prefix "!", "~", "++", "-", "+"; "--" and unknown ids: the internal
    /// invalid-operator error.
    void applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// A bool holding other's truth value (a temporary copy for a bool); runtime error
    /// 1403 for an unknown type id.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    createFromOther(cTypeManager& typeMgr, const cAbstractObject& other) const override;
    /// A bool holding false, named name.
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// One bool: true when the word is not 0.
    void flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                       int flags) const override;
    /// Reads one bool and stores it with setConstValue().
    void flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                         int flags) override;
    /// A new cBuildInBoolConstructor for this type.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;

    /// The word is not 0.
    [[nodiscard]] static bool isTrue(const cAbstractObject& object);
    /// Fresh variable data with the word 1 or 0.
    static void setConstValue(cAbstractObject& object, bool value);
};

/// A bool value with its own cBITBool.
using tBoolObject = tGenericObject<cBITBool, bool>;

} // namespace ksl

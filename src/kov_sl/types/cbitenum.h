// ksl::cBITEnum: the script type of one enumeration declared by a script; values are
// signed 64-bit words and support assignment, equality and "|" only.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cabstracttype.h"

#include <cstdint>

namespace ksl {

/// Type id 30, named after the declared enum ("enum" for the default type). Holds the
/// type manager it was made for (not owned; the ints of "|" belong to it), the name text
/// (the enum's name, "int" for the default type) and a width that setWidth() stores and
/// createEnum() hands on; width() stays 0, so all enum types order equally. Two enum
/// types are told apart by their names.
class cBITEnum : public cAbstractType {
public:
    /// The type of the enum name.
    cBITEnum(cTypeManager& typeMgr, const kstd::tConstArrayRef<char>& name);
    /// The default type: named "enum", name text "int".
    explicit cBITEnum(cTypeManager& typeMgr);
    cBITEnum(const cBITEnum& other) = default;
    cBITEnum& operator=(const cBITEnum& other) = default;
    ~cBITEnum() override;

    /// False.
    [[nodiscard]] bool isComplexType() const override;
    /// Stores the width; name, id and width() stay.
    void setWidth(std::uint64_t width) override;
    /// The table's flags; "|" also carries cOperators::NoCommonType, so its operands reach
    /// the operation unconverted.
    [[nodiscard]] unsigned int operationFlags(const cOperators::cOperatorDesc& op) const override;
    /// "=", "==", "!=" between enums of one name; "|" giving an int. An operand of "=",
    /// "==", "!=" that is no enum: kstd::cBugException; enums of different names: runtime
    /// error 1205; other operators: runtime error 1200 naming the left object.
    void applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<cAbstractObject>& left,
                                 kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1200 naming the operand.
    void applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1200 naming the operand.
    void applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// To int (default type) or uint holding the word; runtime error 1401 for others.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    convertToOther(cTypeManager& typeMgr, const cAbstractObject& object,
                   const cAbstractType& target) const override;
    /// createEnum(0) named name.
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// One signed 64-bit number.
    void flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                       int flags) const override;
    /// Reads one signed 64-bit number and stores it with setConstValue().
    void flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                         int flags) override;
    /// A new cBuiltInEnumConstructor for this type.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;

    /// A new value (owned by the caller) holding value, whose type carries this type's
    /// width and name.
    [[nodiscard]] cAbstractObject* createEnum(cTypeManager& typeMgr, std::int64_t value) const;
    /// The enum's name ("int" for the default type).
    [[nodiscard]] const kstd::cAsciiString& nameText() const noexcept { return mNameText; }
    /// The width setWidth() stored (64 after construction).
    [[nodiscard]] std::uint64_t storedWidth() const noexcept { return miWidth; }

    /// The value is not 0.
    [[nodiscard]] static bool isTrue(const cAbstractObject& object);
    /// Fresh variable data holding value.
    static void setConstValue(cAbstractObject& object, std::int64_t value);

private:
    void intApplyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                    kstd::tSharedObject<cAbstractObject>& left,
                                    kstd::tSharedObject<cAbstractObject>& right);

    cTypeManager* mpTypeMgr;
    kstd::cAsciiString mNameText;
    std::uint64_t miWidth = 64;
};

/// An enum value with its own cBITEnum.
using tEnumObject = tGenericObject<cBITEnum, std::int64_t>;

} // namespace ksl

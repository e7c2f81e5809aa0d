// cKVSBoolType: the script type BoolModel, a bool that lives in a model node.
#pragma once

#include "kov_sl/types/cbitbool.h"
#include "mva2/mva_ksl/types/mva/tkvstype.h"

class cKVSBoolObject;

/// The type BoolModel (id custom, method scope "cBoolModelScope"): bool operators and truth,
/// writing through into the node. Borrows the binding core.
class cKVSBoolType : public tKVSType<ksl::cBITBool, cKVSBoolObject> {
public:
    cKVSBoolType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding);
    cKVSBoolType(const cKVSBoolType& other) = default;
    cKVSBoolType& operator=(const cKVSBoolType& other) = default;
    ~cKVSBoolType() override;

    /// A plain bool holding the truth of other (converted to bool by its own type first
    /// unless it is a bool).
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    createFromOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& other) const override;
    /// A plain int, uint (1 or 0) or bool; other targets: the conversion error.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    convertToOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& object,
                   const ksl::cAbstractType& target) const override;
    /// Always kstd::cRuntimeException "Unable to create object of cBoolModel without
    /// constructor!".
    [[nodiscard]] ksl::cAbstractObject*
    createObject(ksl::cTypeManager& typeMgr, ksl::cScope& scope,
                 const kstd::tConstArrayRef<char>& name) override;
    /// A new BoolModel constructor function for this type.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractFunction>
    userConstructor(ksl::cTypeManager& typeMgr, ksl::cScope& scope) override;

    /// object as BoolModel object; the checked cast's bug exception for any other.
    [[nodiscard]] static cKVSBoolObject& getBoolObject(ksl::cAbstractObject& object);
};

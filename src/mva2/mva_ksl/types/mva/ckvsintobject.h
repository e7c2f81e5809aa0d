// IntModel: the script type of 64-bit integer model nodes with an inclusive range, its
// object (a script variable bound to one node) and its constructor function.
#pragma once

#include "kov_sl/types/cbitint.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/mva_ksl/types/mva/tbuildinkvsrangeconstructor.h"
#include "mva2/mva_ksl/types/mva/tkvsobject.h"
#include "mva2/mva_ksl/types/mva/tkvstype.h"

#include <cstdint>

class cKVSIntObject;

/// The type "IntModel" (id 120, methods in "cIntModelScope"): the int type's operators and
/// truth on the cached value with write-through into the node; conversions to int, uint,
/// bool and double.
class cKVSIntType : public tKVSType<ksl::cBITInt64, cKVSIntObject> {
public:
    cKVSIntType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding);
    cKVSIntType(const cKVSIntType& other) = default;
    cKVSIntType& operator=(const cKVSIntType& other) = default;
    ~cKVSIntType() override;

    /// A plain int with other's value (other converted to int by its own type first).
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    createFromOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& other) const override;
    /// A plain int, uint (the same 64 bits), bool (not 0) or double; runtime error 1401 for
    /// every other target.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    convertToOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& object,
                   const ksl::cAbstractType& target) const override;
    /// Always kstd::cBugException "Unable to create an object of cIntModel without
    /// constructor!".
    [[nodiscard]] ksl::cAbstractObject*
    createObject(ksl::cTypeManager& typeMgr, ksl::cScope& scope,
                 const kstd::tConstArrayRef<char>& name) override;
    /// A new IntModel constructor function.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractFunction>
    userConstructor(ksl::cTypeManager& typeMgr, ksl::cScope& scope) override;

    /// object as IntModel object; kstd::cBugException "Not an cKVSIntType!" otherwise.
    [[nodiscard]] static cKVSIntObject& getIntObject(ksl::cAbstractObject& object);
};

/// The integer node of IntModel.
using tKVSIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

/// A script variable bound to one integer node; every write goes through the node's range
/// check (equal bounds: no range).
class cKVSIntObject : public tKVSObject<cKVSIntType, tKVSIntNode, std::int64_t> {
public:
    using tValue = std::int64_t;

    /// An object on a new model node name holding value (not checked).
    cKVSIntObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, const kstd::cAsciiString& name,
                  std::int64_t value);
    /// An object on a new view node of node; a node of another kind raises the
    /// incompatible-models error.
    cKVSIntObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, kmva::cAbstractNodeUI& node);
    cKVSIntObject(const cKVSIntObject& other) = default;
    ~cKVSIntObject() override;

    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    [[nodiscard]] cKVSIntObject* isIntObject() override { return this; }
    /// Writes the cached value into the node (range check, submit).
    void applyVarData() override;

    [[nodiscard]] static cKVSIntObject* query(cAbstractKVSObject& object) {
        return object.isIntObject();
    }
    [[nodiscard]] static cKVSIntObject& cast(cAbstractKVSObject& object) {
        return object.intObject();
    }
    [[nodiscard]] static ksl::cAbstractType& valueType(ksl::cTypeManager& typeMgr) {
        return typeMgr.intType();
    }
    [[nodiscard]] static std::int64_t valueOf(const ksl::cAbstractObject& object) {
        return object.varData().miInteger;
    }
};

/// "IntModel(value, minimum, maximum)", description "int".
using cBuildInKVSIntConstructor = tBuildInKVSRangeConstructor<cKVSIntObject>;

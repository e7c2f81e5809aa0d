// DoubleModel: the script type of floating-point model nodes with a range, its object (a
// script variable bound to one node) and its constructor function.
#pragma once

#include "kov_sl/types/cbitdouble.h"
#include "mva2/kov_mva/model/cdrangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/mva_ksl/types/mva/tbuildinkvsrangeconstructor.h"
#include "mva2/mva_ksl/types/mva/tkvsobject.h"
#include "mva2/mva_ksl/types/mva/tkvstype.h"

#include <cstdint>

class cKVSDoubleObject;

/// The type "DoubleModel" (id 120, methods in "cDoubleModelScope"): the double type's
/// operators and truth on the cached value with write-through into the node; conversions to
/// double, int, uint and bool.
class cKVSDoubleType : public tKVSType<ksl::cBITDouble, cKVSDoubleObject> {
public:
    cKVSDoubleType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding);
    cKVSDoubleType(const cKVSDoubleType& other) = default;
    cKVSDoubleType& operator=(const cKVSDoubleType& other) = default;
    ~cKVSDoubleType() override;

    /// A plain double with other's value (other converted to double by its own type first).
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    createFromOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& other) const override;
    /// A plain double, int or uint (the value truncated toward zero; NaN and values beyond
    /// the 64-bit range give -2^63), or bool (not 0.0); runtime error 1401 for every other
    /// target.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    convertToOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& object,
                   const ksl::cAbstractType& target) const override;
    /// Always kstd::cBugException "Unable to create an object of cDoubleModel without
    /// constructor!".
    [[nodiscard]] ksl::cAbstractObject*
    createObject(ksl::cTypeManager& typeMgr, ksl::cScope& scope,
                 const kstd::tConstArrayRef<char>& name) override;
    /// A new DoubleModel constructor function.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractFunction>
    userConstructor(ksl::cTypeManager& typeMgr, ksl::cScope& scope) override;

    /// object as DoubleModel object; kstd::cBugException "Not an cKVSDoubleType!" otherwise.
    [[nodiscard]] static cKVSDoubleObject& getDoubleObject(ksl::cAbstractObject& object);
};

/// The floating-point node of DoubleModel.
using tKVSDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;

/// A script variable bound to one floating-point node; every write goes through the node's
/// range check (equal bounds: no range).
class cKVSDoubleObject : public tKVSObject<cKVSDoubleType, tKVSDoubleNode, double> {
public:
    using tValue = double;

    /// An object on a new model node name holding value (not checked).
    cKVSDoubleObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, const kstd::cAsciiString& name,
                     double value);
    /// An object on a new view node of node; a node of another kind raises the
    /// incompatible-models error.
    cKVSDoubleObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, kmva::cAbstractNodeUI& node);
    cKVSDoubleObject(const cKVSDoubleObject& other) = default;
    ~cKVSDoubleObject() override;

    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    [[nodiscard]] cKVSDoubleObject* isDoubleObject() override { return this; }
    /// Writes the cached value into the node (range check, submit).
    void applyVarData() override;

    [[nodiscard]] static cKVSDoubleObject* query(cAbstractKVSObject& object) {
        return object.isDoubleObject();
    }
    [[nodiscard]] static cKVSDoubleObject& cast(cAbstractKVSObject& object) {
        return object.doubleObject();
    }
    [[nodiscard]] static ksl::cAbstractType& valueType(ksl::cTypeManager& typeMgr) {
        return typeMgr.doubleType();
    }
    [[nodiscard]] static double valueOf(const ksl::cAbstractObject& object) {
        return object.varData().mdReal;
    }
};

/// "DoubleModel(value, minimum, maximum)", description "double".
using cBuildInKVSDoubleConstructor = tBuildInKVSRangeConstructor<cKVSDoubleObject>;

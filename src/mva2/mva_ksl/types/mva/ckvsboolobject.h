// cKVSBoolObject: the script object of BoolModel, bound to a bool model node.
#pragma once

#include "kov_core/std/casciistring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/mva_ksl/types/mva/ckvsbooltype.h"
#include "mva2/mva_ksl/types/mva/tkvsobject.h"

/// The node class of BoolModel.
using tKVSBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

/// A BoolModel value: a tKVSObject on a bool node (see there for ownership).
class cKVSBoolObject : public tKVSObject<cKVSBoolType, tKVSBoolNode, bool> {
public:
    /// On a new view node of node; a node of another value type raises the
    /// incompatible-models error.
    cKVSBoolObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, kmva::cAbstractNodeUI& node);
    /// On a new model node named name; the object caches value, the node keeps false until
    /// the caller writes the value.
    cKVSBoolObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, const kstd::cAsciiString& name,
                   bool value);
    /// Shares other's node.
    cKVSBoolObject(const cKVSBoolObject& other);
    ~cKVSBoolObject() override;

    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    [[nodiscard]] cKVSBoolObject* isBoolObject() override { return this; }
    /// Writes the cached value into the node.
    void applyVarData() override;

    [[nodiscard]] static cKVSBoolObject* query(cAbstractKVSObject& object) {
        return object.isBoolObject();
    }
    [[nodiscard]] static cKVSBoolObject& cast(cAbstractKVSObject& object) {
        return object.boolObject();
    }
};

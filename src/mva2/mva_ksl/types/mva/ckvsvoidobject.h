// VoidModel: the script type of trigger nodes (nodes without a value whose only event is
// their submit), its object and its constructor function.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_sl/types/cbitvoid.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/mva_ksl/cnodemethods.h"
#include "mva2/mva_ksl/types/mva/tkvsobject.h"
#include "mva2/mva_ksl/types/mva/tkvstype.h"

class cKVSVoidObject;

/// The operators, conversions and truth of the value-less model types (VoidModel,
/// GenericModel): "=" with an object of the same kind on the right rebinds the left object
/// to the right one's node (unless the left one is marked isNoKVSExactCopy); "=" of anything
/// else does nothing; every other operator fails as the void type's do; no conversions (the
/// base type's errors 1403 and 1401); always false. TObject provides query, cast and
/// rebindTo(TObject&).
template <class TObject> class tKVSVoidLikeType : public tKVSType<ksl::cBITVoid, TObject> {
public:
    /// 0x28000000 (no common type, right may be const) for "=", else the operator's own.
    [[nodiscard]] unsigned int
    operationFlags(const ksl::cOperators::cOperatorDesc& op) const override {
        if (op.miOperator == ksl::cOperators::opAssignment)
            return ksl::cOperators::NoCommonType | ksl::cOperators::RightMayBeConst;
        return op.miFlags;
    }
    void applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<ksl::cAbstractObject>& left,
                                 kstd::tSharedObject<ksl::cAbstractObject>& right) override {
        if (op.miOperator != ksl::cOperators::opAssignment) {
            ksl::cBITVoid::applyRLDefinedOperators(op, left, right);
            return;
        }
        if (op.miFlags & ksl::cOperators::LeftMayBeConst)
            return;
        TObject& object = this->ownObject(*left);
        if (object.isNoKVSExactCopy())
            return;
        if (cAbstractKVSObject* const kvs = right->isKVSObject())
            if (TObject* const other = TObject::query(*kvs); other && other != &object)
                object.rebindTo(*other);
    }
    /// The void type's error; nothing reaches the node.
    void applyLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<ksl::cAbstractObject>& left,
                                kstd::tSharedObject<ksl::cAbstractObject>& right) override {
        ksl::cBITVoid::applyLDefinedOperators(op, left, right);
    }
    /// The void type's error; nothing reaches the node.
    void applyRDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<ksl::cAbstractObject>& left,
                                kstd::tSharedObject<ksl::cAbstractObject>& right) override {
        ksl::cBITVoid::applyRDefinedOperators(op, left, right);
    }

protected:
    using tKVSType<ksl::cBITVoid, TObject>::tKVSType;

    /// The ten methods of VoidModel, in their order.
    void addVoidModelMethods(ksl::cScope& scope, ksl::cTypeManager& typeMgr) {
        this->template addMethods<cMthSetOnChangedCB, cMthModelSetEnabled, cMthModelSetReadable,
                                  cMthModelSetWriteable, cMthModelSubmit, cMthSetAspect,
                                  cMthGetAspect, cMthSetDefinition, cMthGetDefinition,
                                  cMthIsEnabled>(scope, typeMgr);
    }
};

/// The type "VoidModel" (id 120, methods in "cVoidModelScope").
class cKVSVoidType : public tKVSVoidLikeType<cKVSVoidObject> {
public:
    cKVSVoidType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding);
    cKVSVoidType(const cKVSVoidType& other) = default;
    cKVSVoidType& operator=(const cKVSVoidType& other) = default;
    ~cKVSVoidType() override;

    /// Always kstd::cBugException "Unable to create an object of cVoidModel without
    /// constructor!".
    [[nodiscard]] ksl::cAbstractObject*
    createObject(ksl::cTypeManager& typeMgr, ksl::cScope& scope,
                 const kstd::tConstArrayRef<char>& name) override;
    /// A new VoidModel constructor function.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractFunction>
    userConstructor(ksl::cTypeManager& typeMgr, ksl::cScope& scope) override;

    /// object as VoidModel object; kstd::cBugException "Not an cKVSVoidType!" otherwise.
    [[nodiscard]] static cKVSVoidObject& getVoidObject(ksl::cAbstractObject& object);
};

/// The trigger node of VoidModel.
using tKVSVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;

/// A script variable bound to one trigger node. Submitting the node runs the handler of
/// every VoidModel object bound to it.
class cKVSVoidObject : public tKVSObject<cKVSVoidType, tKVSVoidNode, piVoid> {
public:
    /// An object on a new model node name.
    cKVSVoidObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, const kstd::cAsciiString& name);
    /// An object on a new view node of node; a node of another kind raises the
    /// incompatible-models error.
    cKVSVoidObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, kmva::cAbstractNodeUI& node);
    cKVSVoidObject(const cKVSVoidObject& other) = default;
    ~cKVSVoidObject() override;

    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    [[nodiscard]] cKVSVoidObject* isVoidObject() override { return this; }
    /// Submits the node (a deserialized trigger fires).
    void applyVarData() override;
    /// Only the on-change handler: there is no value to read.
    void nodeChanged() override;
    /// Binds to other's node.
    void rebindTo(cKVSVoidObject& other) { setKVSUserInterface(other.sharedModel(), nullptr); }

    [[nodiscard]] static cKVSVoidObject* query(cAbstractKVSObject& object) {
        return object.isVoidObject();
    }
    [[nodiscard]] static cKVSVoidObject& cast(cAbstractKVSObject& object) {
        return object.voidObject();
    }
};

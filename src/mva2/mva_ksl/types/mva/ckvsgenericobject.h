// GenericModel: the script type that carries any script value through a byte-array model
// node, its object and its constructor function.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"
#include "mva2/mva_ksl/types/mva/ckvsvoidobject.h"

#include <cstddef>
#include <utility>

class cKVSGenericObject;

/// The type "GenericModel" (id 120, methods in "cGenericModelScope"): VoidModel's
/// operators, conversions and truth; the flat form of an object is its node's current index.
class cKVSGenericType : public tKVSVoidLikeType<cKVSGenericObject> {
public:
    cKVSGenericType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding);
    cKVSGenericType(const cKVSGenericType& other) = default;
    cKVSGenericType& operator=(const cKVSGenericType& other) = default;
    ~cKVSGenericType() override;

    /// Always kstd::cBugException "Unable to create an object of cGenericModel without
    /// constructor!".
    [[nodiscard]] ksl::cAbstractObject*
    createObject(ksl::cTypeManager& typeMgr, ksl::cScope& scope,
                 const kstd::tConstArrayRef<char>& name) override;
    /// The low 32 bits of the node's current index, as one unsigned int.
    void flatSerialize(const ksl::cAbstractObject& object, ksa::cAbstractSerializer& out,
                       int flags) const override;
    /// Reads one unsigned int and makes it the node's current index.
    void flatDeserialize(ksl::cAbstractObject& object, ksa::cAbstractDeserializer& in,
                         int flags) override;
    /// A new GenericModel constructor function.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractFunction>
    userConstructor(ksl::cTypeManager& typeMgr, ksl::cScope& scope) override;

    /// object as GenericModel object; kstd::cBugException "Not an cKVSGenericType!"
    /// otherwise.
    [[nodiscard]] static cKVSGenericObject& getGenericObject(ksl::cAbstractObject& object);
};

/// "setObject(object)": attaches the argument's script object itself (not a copy) to the
/// called GenericModel object; nothing is written before the next submit. Exactly one
/// argument; returns no value.
class cMthKVSGOSetObject : public ksl::cAbstractFunction {
public:
    explicit cMthKVSGOSetObject(ksl::cTypeManager& typeMgr);
    kstd::tAutoPtr<ksl::cAbstractObject>
    exec(ksl::cScope& scope, const kstd::tSharedObject<ksl::cAbstractObject>& thisObject,
         unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) override;
};

/// The byte-array node of GenericModel.
using tKVSGenericNode = kmva::tGenericNode<kstd::tArray<char>, kmva::cIndexModelProperties>;

/// A script variable bound to one byte-array node and attached to one script object (shared,
/// not copied). Submitting writes the attached object into the node (raw bytes for a bytes
/// value, else its binary serialization); a change of the node reads it back into the
/// attached object and runs the on-change handler. Invariant: the object always has a node;
/// while its own serializing submit runs (counter not 0) node changes are ignored.
class cKVSGenericObject : public cAbstractKVSObject, public krmi::cConnectable {
public:
    /// An object on a new model node name with attached attached (may be empty); submits at
    /// once.
    cKVSGenericObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, const kstd::cAsciiString& name,
                      const kstd::tSharedObject<ksl::cAbstractObject>& attached);
    /// An object on a new view node of node, without attached object.
    cKVSGenericObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, kmva::cAbstractNodeUI& node);
    /// Shares other's node and attached object.
    cKVSGenericObject(const cKVSGenericObject& other);
    cKVSGenericObject& operator=(const cKVSGenericObject&) = delete;
    ~cKVSGenericObject() override;

    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    /// createCopy() made a temporary: not const, no name.
    [[nodiscard]] ksl::cAbstractObject* createTmpCopy() const override;
    [[nodiscard]] ksl::cAbstractType& type() override { return mType; }
    [[nodiscard]] const ksl::cAbstractType& type() const override { return mType; }
    [[nodiscard]] bool isTrue() const override { return false; }
    [[nodiscard]] kmva::cAbstractNodeUI* hasModel() const override;
    [[nodiscard]] kmva::cAbstractNodeUI& model() override;
    [[nodiscard]] const cKVSGenericObject* isGenericObject() const override { return this; }
    [[nodiscard]] cKVSGenericObject* isGenericObject() override { return this; }
    /// Writes the attached object into the node (if any) and submits the node. Errors of
    /// the attached object's serialization and of the submit pass on.
    void submit() override;
    /// submit(): a deserialized GenericModel publishes its attached object.
    void applyVarData() override;

    /// Attaches object (shared); nothing reaches the node before the next submit.
    void setObject(const kstd::tSharedObject<ksl::cAbstractObject>& object);
    /// The attached object, empty when none.
    [[nodiscard]] const kstd::tSharedObject<ksl::cAbstractObject>& attachedObject() const noexcept {
        return mAttached;
    }
    /// Follows node (its changes and property changes) instead of the current node.
    void setKVSUserInterface(kstd::tSharedObject<tKVSGenericNode> node);
    /// The frame's form of the same: a GenericModel caches no value.
    void setKVSUserInterface(kstd::tSharedObject<tKVSGenericNode> node, std::nullptr_t) {
        setKVSUserInterface(std::move(node));
    }
    [[nodiscard]] tKVSGenericNode& specificModel() { return *mpModel; }
    [[nodiscard]] const kstd::tSharedObject<tKVSGenericNode>& sharedModel() const noexcept {
        return mpModel;
    }
    /// Binds to other's node, keeping the own attached object.
    void rebindTo(cKVSGenericObject& other) { setKVSUserInterface(other.sharedModel()); }

    [[nodiscard]] static cKVSGenericObject* query(cAbstractKVSObject& object) {
        return object.isGenericObject();
    }
    [[nodiscard]] static cKVSGenericObject& cast(cAbstractKVSObject& object) {
        return object.genericObject();
    }

private:
    /// The node or its properties changed: reads the bytes back into the attached object
    /// (a bytes value takes them as they are; any other object only from non-empty bytes),
    /// then runs the handler. Ignored during the own serializing submit.
    void nodeChanged();
    piVoid sltNodeChanged();

    cKVSGenericType mType;
    kstd::tSharedObject<tKVSGenericNode> mpModel;
    kstd::tSharedObject<ksl::cAbstractObject> mAttached;
    unsigned int miSubmitNesting = 0;
};

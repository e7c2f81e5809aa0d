// cKSLModelTypeObject: the script object of type Model, whose nodes and sub-models are its
// members by name; ksl::cFunctionEmitVoid: a VoidModel member called like a function.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cabstractundefinedhandler.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cgenericobject.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypedata.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypetype.h"

#include <vector>

namespace kmva {
class cAbstractNodeUI;
class cDMDataModel;
} // namespace kmva

class cMVA2KSL;

/// Owns its data and its own type instance, whose method scope sends unknown member names
/// to this object. Borrows the binding core. Every member lookup makes a new script object
/// (a new view on a node, or a new Model object on a sub-model).
class cKSLModelTypeObject : public ksl::cGenericObject, public ksl::cAbstractUndefinedHandler {
public:
    /// A Model object holding a copy of data.
    cKSLModelTypeObject(ksl::cTypeManager& typeMgr, cMVA2KSL& core, const cKSLModelTypeData& data);
    /// Shares the model and the managed content of other.
    cKSLModelTypeObject(const cKSLModelTypeObject& other);
    cKSLModelTypeObject& operator=(const cKSLModelTypeObject&) = delete;
    ~cKSLModelTypeObject() override;

    [[nodiscard]] cAbstractObject* createCopy() const override;
    /// A copy that is neither const nor named.
    [[nodiscard]] cAbstractObject* createTmpCopy() const override;
    [[nodiscard]] ksl::cAbstractType& type() override { return mType; }
    [[nodiscard]] const ksl::cAbstractType& type() const override { return mType; }
    /// Always false.
    [[nodiscard]] bool isTrue() const override { return false; }

    [[nodiscard]] cKSLModelTypeData& object() noexcept { return mData; }
    [[nodiscard]] const cKSLModelTypeData& object() const noexcept { return mData; }
    /// The model; kstd::cRuntimeException "Model %name% does not exists!" without one.
    [[nodiscard]] kmva::cDMDataModel& model() { return mData.top(); }
    [[nodiscard]] cMVA2KSL& binding() const noexcept { return *mpCore; }

    /// A node, else a sub-model at the path name below the model.
    [[nodiscard]] bool exists(const kstd::cAsciiString& name);
    /// Appends the names of the direct sub-models. Cost: O(sub-models).
    void createModelList(std::vector<kstd::cAsciiString>& names);
    /// Appends the node names, with withType as "name:typeName". Cost: O(nodes).
    void createNodeList(std::vector<kstd::cAsciiString>& names, bool withType);

    /// The script object for node: from the node-kind table, else from the core's
    /// sigTryConstructOnDemand, else kstd::cRuntimeException "The type ("%type%") of element
    /// "%name%" is not supported here. Sorry.".
    [[nodiscard]] kstd::tSharedObject<ksl::cAbstractObject>
    createKMVObjectByNode(kmva::cAbstractNodeUI& node, kmva::cDMDataModel& model);
    /// The script object of the node-kind table for node, marked to copy values on
    /// assignment; empty for a kind not in the table. model is not used.
    [[nodiscard]] static kstd::tAutoPtr<ksl::cAbstractObject>
    tryCreateKMVObjectByNode(kmva::cAbstractNodeUI& node, kmva::cDMDataModel& model,
                             cMVA2KSL& core);

    /// The member name: the script object of the node, else a Model object on the
    /// sub-model (without parent), else kstd::cRuntimeException "Element "%view%" does not
    /// exists in "%model%"!".
    kstd::tSharedObject<ksl::cAbstractObject>
    createObjectOnDemand(const kstd::tConstArrayRef<char>& name, ksl::cScope& scope) override;
    /// A member called as a function: a cFunctionEmitVoid for a model-bound member, empty
    /// for a sub-model.
    kstd::tSharedObject<ksl::cAbstractFunction>
    createFunctionOnDemand(const kstd::tConstArrayRef<char>& name, ksl::cScope& scope) override;

private:
    ksl::cKSLModelTypeType mType;
    cMVA2KSL* mpCore;
    cKSLModelTypeData mData;
};

namespace ksl {

/// "void()": submits the VoidModel node of the object it holds (shared).
class cFunctionEmitVoid : public cAbstractFunction {
public:
    cFunctionEmitVoid(cTypeManager& typeMgr, const kstd::tSharedObject<cAbstractObject>& object);
    ~cFunctionEmitVoid() override;

    /// Submits the node and returns a void value. Arguments: kstd::cRuntimeException "Void
    /// models not need parameters for submitting! ..."; an object of another kind: "Using
    /// models as a function is only allowed for cVoidModel!".
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    kstd::tSharedObject<cAbstractObject> mObject;
};

} // namespace ksl

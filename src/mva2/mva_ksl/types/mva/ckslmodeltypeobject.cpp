// The Model script object: member lookup of nodes and sub-models, the lists it reports and
// the VoidModel member called as a function.
#include "mva2/mva_ksl/types/mva/ckslmodeltypeobject.h"

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cbitvoid.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/types/mva/ckslmodelexceptions.h"
#include "mva2/mva_ksl/types/mva/ckslmodelnodekinds.h"

cKSLModelTypeObject::cKSLModelTypeObject(ksl::cTypeManager& typeMgr, cMVA2KSL& core,
                                         const cKSLModelTypeData& data)
    : cGenericObject(typeMgr), mType(typeMgr, core), mpCore(&core), mData(data) {
    mType.routeUndefinedTo(*this);
}

cKSLModelTypeObject::cKSLModelTypeObject(const cKSLModelTypeObject& other)
    : cGenericObject(other), cAbstractUndefinedHandler(other), mType(other.mType),
      mpCore(other.mpCore), mData(other.mData) {
    mType.routeUndefinedTo(*this);
}

cKSLModelTypeObject::~cKSLModelTypeObject() = default;

ksl::cAbstractObject* cKSLModelTypeObject::createCopy() const {
    return new cKSLModelTypeObject(*this);
}

ksl::cAbstractObject* cKSLModelTypeObject::createTmpCopy() const {
    cKSLModelTypeObject* const copy = new cKSLModelTypeObject(*this);
    copy->setConst(false);
    copy->setTmp();
    return copy;
}

bool cKSLModelTypeObject::exists(const kstd::cAsciiString& name) {
    kmva::cDMDataModel& m = model();
    return m.tryFindNode(name, kcs::cComponentAddr(0, 0)) != nullptr ||
           m.tryFindModel(name, kcs::cComponentAddr(0, 0)) != nullptr;
}

void cKSLModelTypeObject::createModelList(std::vector<kstd::cAsciiString>& names) {
    for (kmva::cDMDataModel* sub : model().lstModels())
        names.push_back(sub->name());
}

void cKSLModelTypeObject::createNodeList(std::vector<kstd::cAsciiString>& names, bool withType) {
    for (kmva::cAbstractNodeUI* node : model().lstNodes()) {
        kstd::cAsciiString entry = node->name();
        if (withType) {
            entry += ':';
            entry += node->typeName();
        }
        names.push_back(entry);
    }
}

kstd::tAutoPtr<ksl::cAbstractObject>
cKSLModelTypeObject::tryCreateKMVObjectByNode(kmva::cAbstractNodeUI& node, kmva::cDMDataModel&,
                                              cMVA2KSL& core) {
    const cKSLModelNodeKind* const kind = findKSLModelNodeKind(node.typeName());
    if (!kind || !kind->mpNewObject)
        return {};
    cAbstractKVSObject* const object =
        kind->mpNewObject(core.interpreter().typeMgr(), core, node);
    object->setNoKVSNoExactCopy(true);
    return kstd::tAutoPtr<ksl::cAbstractObject>(object);
}

kstd::tSharedObject<ksl::cAbstractObject>
cKSLModelTypeObject::createKMVObjectByNode(kmva::cAbstractNodeUI& node, kmva::cDMDataModel& model) {
    kstd::tAutoPtr<ksl::cAbstractObject> made = tryCreateKMVObjectByNode(node, model, *mpCore);
    if (made)
        return kstd::tSharedObject<ksl::cAbstractObject>(std::move(made));
    // Other bindings wrap node kinds of their own (buffer memory, tree views).
    kstd::tSharedObject<ksl::cAbstractObject> other = mpCore->sigTryConstructOnDemand(node);
    if (!other)
        cKSLModelExceptions::throwUnsupportedNode(node.typeName(), node.name());
    return other;
}

kstd::tSharedObject<ksl::cAbstractObject>
cKSLModelTypeObject::createObjectOnDemand(const kstd::tConstArrayRef<char>& name, ksl::cScope&) {
    kmva::cDMDataModel& m = model();
    const kstd::cAsciiString text(name);
    if (kmva::cAbstractNodeUI* node = m.tryFindNode(text, kcs::cComponentAddr(0, 0)))
        return createKMVObjectByNode(*node, m);
    if (kmva::cDMDataModel* sub = m.tryFindModel(text, kcs::cComponentAddr(0, 0)))
        return kstd::tSharedObject<ksl::cAbstractObject>(new cKSLModelTypeObject(
            typeMgr(), *mpCore, cKSLModelTypeData(mpCore->viewMgr(), *sub)));
    cKSLModelExceptions::throwNoElement(text, m.name());
}

kstd::tSharedObject<ksl::cAbstractFunction>
cKSLModelTypeObject::createFunctionOnDemand(const kstd::tConstArrayRef<char>& name,
                                            ksl::cScope& scope) {
    const kstd::tSharedObject<ksl::cAbstractObject> member = createObjectOnDemand(name, scope);
    if (!member->isKVSObject())
        return {};
    return kstd::tSharedObject<ksl::cAbstractFunction>(
        new ksl::cFunctionEmitVoid(typeMgr(), member));
}

namespace ksl {

cFunctionEmitVoid::cFunctionEmitVoid(cTypeManager& typeMgr,
                                     const kstd::tSharedObject<cAbstractObject>& object)
    : cAbstractFunction(typeMgr, "void()", "", 0, 0), mObject(object) {}

cFunctionEmitVoid::~cFunctionEmitVoid() = default;

kstd::tAutoPtr<cAbstractObject> cFunctionEmitVoid::exec(cScope&,
                                                        const kstd::tSharedObject<cAbstractObject>&,
                                                        unsigned int n,
                                                        cExpressionCompiler::cCalcStack& stack) {
    if (n != 0) {
        stack.pop(n);
        cKSLModelExceptions::throwVoidArguments(n);
    }
    cAbstractKVSObject& object = mObject->kvsObject();
    if (!object.isVoidObject())
        cKSLModelExceptions::throwNotVoid();
    if (kmva::cAbstractNodeUI* node = object.hasModel())
        node->submit();
    return kstd::tAutoPtr<cAbstractObject>(new tGenericObject<cBITVoid, int>(typeMgr(), 0));
}

} // namespace ksl

// The script type Model: operators, conversions, flat serialization of the model it holds,
// the per-object method scope and the constructor function Model.
#include "mva2/mva_ksl/types/mva/ckslmodeltypetype.h"

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/ccontextref.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/types/mva/ckslmodelexceptions.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypeobject.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypetypemethods.h"

namespace ksl {
namespace {

using tObject = kstd::tSharedObject<cAbstractObject>;

/// Model(), Model(text), Model(other Model).
class cKSLModelTypeObjectConstructor : public cAbstractFunction {
public:
    cKSLModelTypeObjectConstructor(cTypeManager& typeMgr, cMVA2KSL& core)
        : cAbstractFunction(typeMgr, "Model", "", 0, 1), mpCore(&core) {
        setConstructor();
    }

    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const tObject& thisObject, unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override {
        const kstd::tSharedObject<cObjectSpecification> declared = stack.at(n).mpObjectSpec;
        kstd::tAutoPtr<cAbstractObject> made;
        if (n == 1) {
            if (const auto* other = dynamic_cast<const cKSLModelTypeObject*>(&stack.at(0).object()))
                made = kstd::tAutoPtr<cAbstractObject>(other->createCopy());
        }
        kstd::cAsciiString text;
        if (!made && n == 1) {
            // Not only string values: any value is taken by its string conversion.
            tObject arg(stack.at(0).object());
            typeMgr().convertObject(arg, typeMgr().stringType());
            text = arg->varData().mText.ascii('?');
        }
        stack.pop(n);
        if (thisObject)
            return {};
        if (!made)
            made = kstd::tAutoPtr<cAbstractObject>(newModel(text));
        if (declared) {
            const kstd::tArray<char>& name = declared->name();
            made->setName(kstd::tConstArrayRef<char>(name, 0, name.length()));
        }
        return made;
    }

private:
    /// A form parameter path first, else a path below the root model.
    cKSLModelTypeObject* newModel(const kstd::cAsciiString& text) {
        kmva::cDVAbstractDataViewMgr& viewMgr = mpCore->viewMgr();
        if (kmva::cDMDataModel* model = viewMgr.tryResolveParameter(text, mpCore->viewArgList()))
            return new cKSLModelTypeObject(typeMgr(), *mpCore, cKSLModelTypeData(viewMgr, *model));
        return new cKSLModelTypeObject(
            typeMgr(), *mpCore,
            cKSLModelTypeData(viewMgr, mpCore->rootModel(), kucs::cString(text, '?')));
    }

    cMVA2KSL* mpCore;
};

cKSLModelTypeObject* asModel(cAbstractObject* object) {
    return dynamic_cast<cKSLModelTypeObject*>(object);
}

} // namespace

cKSLModelTypeType::cKSLModelTypeType(cTypeManager& typeMgr, cMVA2KSL& core) : mpCore(&core) {
    const kstd::cAsciiString name("Model");
    const kstd::tConstArrayRef<char> key(name, 0, name.length());
    if (const auto* registered = dynamic_cast<const cKSLModelTypeType*>(
            core.interpreter().globalScope().tryFindType(key, 0));
        registered && registered->hasScope()) {
        cAbstractType::operator=(*registered); // id, name and the shared methods
        return;
    }
    setTypeId(cTypeManager::Custom, key);
    kstd::tSharedObject<cScope> methods(new cScope("Model", nullptr, cScope::None));
    addKSLModelMethods(*methods, typeMgr, *this, core);
    setMethodScope(methods);
}

cKSLModelTypeType::~cKSLModelTypeType() = default;

void cKSLModelTypeType::routeUndefinedTo(cAbstractUndefinedHandler& handler) {
    kstd::tSharedObject<cScope> own(new cScope(*hasScope(), cScope::RestrictionCopy));
    own->setUndefinedHandler(handler);
    setMethodScope(own);
}

bool cKSLModelTypeType::isRepeatedConstructionSupported() const { return false; }

void cKSLModelTypeType::applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                                kstd::tSharedObject<cAbstractObject>& left,
                                                kstd::tSharedObject<cAbstractObject>& right) {
    if (op.miOperator != cOperators::opAssignment)
        return;
    cKSLModelTypeObject* const target = asModel(left.get());
    const cKSLModelTypeObject* const source = asModel(right.get());
    if (target && source)
        target->object() = source->object();
}

void cKSLModelTypeType::applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                               kstd::tSharedObject<cAbstractObject>& left,
                                               kstd::tSharedObject<cAbstractObject>&) {
    throwOperatorNotImplemented(op, *left);
}

void cKSLModelTypeType::applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                               kstd::tSharedObject<cAbstractObject>&,
                                               kstd::tSharedObject<cAbstractObject>& right) {
    throwOperatorNotImplemented(op, *right);
}

kstd::tAutoPtr<cAbstractObject> cKSLModelTypeType::createFromOther(cTypeManager&,
                                                                   const cAbstractObject& other) const {
    throwCreateFromOtherError(other);
}

kstd::tAutoPtr<cAbstractObject> cKSLModelTypeType::convertToOther(cTypeManager&,
                                                                  const cAbstractObject&,
                                                                  const cAbstractType& target) const {
    throwTypeConversionError(*this, target.typeId());
}

cAbstractObject* cKSLModelTypeType::createObject(cTypeManager&, cScope&,
                                                 const kstd::tConstArrayRef<char>&) {
    cKSLModelExceptions::throwNoDefaultObject();
}

void cKSLModelTypeType::flatSerialize(const cAbstractObject& object,
                                      ksa::cAbstractSerializer& out, int) const {
    const auto* const model = dynamic_cast<const cKSLModelTypeObject*>(&object);
    if (model && model->object().isValid())
        model->object().top().serialize(out, 7);
}

void cKSLModelTypeType::flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                                        int) {
    cKSLModelTypeObject* const model = asModel(&object);
    if (!model || !model->object().isValid())
        return;
    ksa::cContext context(in.getContext(nullptr));
    model->object().top().deserializeExisting(in, 23);
    context.release();
}

kstd::tAutoPtr<cAbstractFunction> cKSLModelTypeType::userConstructor(cTypeManager& typeMgr,
                                                                     cScope&) {
    return kstd::tAutoPtr<cAbstractFunction>(new cKSLModelTypeObjectConstructor(typeMgr, *mpCore));
}

} // namespace ksl

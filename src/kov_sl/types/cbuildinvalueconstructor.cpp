// The common steps of the elementary value constructors: argument conversion, repeated
// construction of a declared object, and new objects made from the call's declaration.
#include "kov_sl/types/cbuildinvalueconstructor.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"

namespace ksl {

cBuildInValueConstructor::cBuildInValueConstructor(cScope& declScope, cTypeManager& typeMgr,
                                                   cAbstractType& type,
                                                   const kstd::cAsciiString& name,
                                                   const kstd::cAsciiString& paramDesc)
    : cAbstractFunction(declScope, typeMgr, name, paramDesc, 0, 1), mpType(&type) {
    setConstructor();
}

kstd::tAutoPtr<cAbstractObject>
cBuildInValueConstructor::exec(cScope& scope,
                               const kstd::tSharedObject<cAbstractObject>& thisObject,
                               unsigned int n, cExpressionCompiler::cCalcStack& stack) {
    kstd::tSharedObject<cAbstractObject> argument;
    if (n == 1) {
        argument = stack.at(0).mpOperand;
        typeMgr().convertObject(argument, *mpType);
    }
    const cExpressionCompiler::cRPNItem& constructoCallFrame = stack.at(n);
    KSTD_ASSERT(constructoCallFrame.mpObjectSpec, "kov_sl/types/cbuildinvalueconstructor");
    const kstd::tSharedObject<cObjectSpecification> decl = constructoCallFrame.mpObjectSpec;
    if (thisObject) {
        if (!thisObject->isStatic()) {
            if (argument)
                assignArgument(*thisObject, *argument);
            else
                thisObject->setVarData(cAbstractObject::tVarData());
        }
        stack.pop(n);
        return kstd::tAutoPtr<cAbstractObject>();
    }
    stack.pop(n);
    const kstd::tArray<char>& name = decl->name();
    kstd::tAutoPtr<cAbstractObject> object = decl->typeSpec().createObject(
        typeMgr(), scope, kstd::tConstArrayRef<char>(name, 0, name.length()));
    fillNew(*object, argument.get());
    return object;
}

void cBuildInValueConstructor::assignArgument(cAbstractObject& object,
                                              const cAbstractObject& argument) const {
    object.setVarData(argument.varData());
}

void cBuildInValueConstructor::fillNew(cAbstractObject& object,
                                       const cAbstractObject* argument) const {
    if (argument != nullptr)
        object.setVarData(argument->varData());
}

} // namespace ksl

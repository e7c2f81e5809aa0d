// The constructor function shared by the string and bytes types.
#include "kov_sl/functions/cbuildinstringconstructor.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"

namespace ksl {

cBuildInStringConstructor::cBuildInStringConstructor(cScope& scope, cTypeManager& typeMgr,
                                                     cAbstractType& type)
    : cAbstractFunction(scope, typeMgr, type.name(), type.name(), 0, 1), mType(type) {
    setConstructor();
}

kstd::tAutoPtr<cAbstractObject>
cBuildInStringConstructor::exec(cScope& scope,
                                const kstd::tSharedObject<cAbstractObject>& thisObject,
                                unsigned int n, cExpressionCompiler::cCalcStack& stack) {
    kstd::tSharedObject<cAbstractObject> argument;
    if (n == 1) {
        argument = stack.at(0).mpOperand;
        typeMgr().convertObject(argument, mType);
    }
    const cExpressionCompiler::cRPNItem& constructoCallFrame = stack.at(n);
    KSTD_ASSERT(constructoCallFrame.mpObjectSpec, "kov_sl/functions/cbuildinstringconstructor");
    const kstd::tSharedObject<cObjectSpecification> decl = constructoCallFrame.mpObjectSpec;
    stack.pop(n);
    const cAbstractObject::tVarData empty;
    if (thisObject) {
        if (!thisObject->isStatic())
            thisObject->setVarData(argument ? argument->varData() : empty);
        return kstd::tAutoPtr<cAbstractObject>();
    }
    const kstd::tArray<char>& name = decl->name();
    kstd::tAutoPtr<cAbstractObject> object = decl->typeSpec().createObject(
        typeMgr(), scope, kstd::tConstArrayRef<char>(name, 0, name.length()));
    object->setVarData(argument ? argument->varData() : empty);
    return object;
}

} // namespace ksl

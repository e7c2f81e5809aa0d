// The constructor function of a struct type.
#include "kov_sl/types/cstructconstructor.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/objects/cstructobject.h"
#include "kov_sl/statements/cstatementbase.h"

namespace ksl {

namespace {
constexpr const char* cStructConstructorModule = "kov_sl/types/cstructconstructor";
} // namespace

cStructConstructor::cStructConstructor(cTypeManager& typeMgr, cScope& scope,
                                       const kstd::cAsciiString& name)
    : cCustomFunction(scope, typeMgr, name) {
    setConstructor();
}

cStructConstructor::~cStructConstructor() = default;

kstd::tAutoPtr<cAbstractObject>
cStructConstructor::exec(cScope& scope, const kstd::tSharedObject<cAbstractObject>& thisObject,
                         unsigned int n, cExpressionCompiler::cCalcStack& stack) {
    const kstd::tSharedObject<cObjectSpecification> declared = stack.at(n).mpObjectSpec;
    KSTD_ASSERT(declared.get() != 0, cStructConstructorModule);
    stack.pop(n);
    if (thisObject)
        return kstd::tAutoPtr<cAbstractObject>();
    const kstd::tArray<char>& name = declared->name();
    return declared->typeSpec().createObject(typeMgr(), scope,
                                             kstd::tConstArrayRef<char>(name, 0, name.length()));
}

void cStructConstructor::convertReturnValue(kstd::tSharedObject<cAbstractObject>&) {}

void cStructConstructor::prepareRestart(const kstd::tSharedObject<cAbstractObject>& thisObject) {
    KSTD_ASSERT(thisObject.get() != 0, cStructConstructorModule);
    thisObject->structObjectType().declarationSequence().execPrepareRestart();
}

cStatementBase& cStructConstructor::statement(kstd::tSharedObject<cAbstractObject>& thisObject) {
    KSTD_ASSERT(thisObject.get() != 0, cStructConstructorModule);
    return thisObject->structObjectType().declarationSequence();
}

} // namespace ksl

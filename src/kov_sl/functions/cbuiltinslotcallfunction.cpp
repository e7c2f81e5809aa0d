// Built-in functions backed by a slot.
#include "kov_sl/functions/cbuiltinslotcallfunction.h"

#include "kov_sl/objects/cabstractobject.h"

namespace ksl {

cBuiltInSlotCallFunction::cBuiltInSlotCallFunction(cScope& declScope, cTypeManager& typeMgr,
                                                   const kstd::cAsciiString& name,
                                                   const kstd::cAsciiString& paramDesc,
                                                   unsigned int minParameters,
                                                   unsigned int maxParameters)
    : cAbstractFunction(declScope, typeMgr, name, paramDesc, minParameters, maxParameters) {}

cBuiltInSlotCallFunction::~cBuiltInSlotCallFunction() = default;

kstd::tAutoPtr<cAbstractObject>
cBuiltInSlotCallFunction::exec(cScope&, const kstd::tSharedObject<cAbstractObject>& thisObject,
                               unsigned int n, cExpressionCompiler::cCalcStack& stack) {
    kstd::tAutoPtr<cAbstractObject> result = mSignal(thisObject, n, stack);
    stack.pop(n);
    return result;
}

} // namespace ksl

// "pause", "resume" and "setScriptName": argument conversion, then the script object's
// state operations.
#include "kov_sl/engine/cscriptbuiltins.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslscript.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/cabstractobject.h"

#include <cstdint>

namespace ksl {

namespace {
using tHandle = kstd::tSharedObject<cAbstractObject>;
} // namespace

cScriptBuiltIn::cScriptBuiltIn(cTypeManager& typeMgr, cKSLScript& script, const char* name,
                               const char* paramDesc, unsigned int minParameters,
                               unsigned int maxParameters)
    : cAbstractFunction(typeMgr, name, paramDesc, minParameters, maxParameters), mScript(script) {}

cBuiltInFunctionSuspend::cBuiltInFunctionSuspend(cTypeManager& typeMgr, cKSLScript& script)
    : cScriptBuiltIn(typeMgr, script, "pause", "", 0, 1) {}

kstd::tAutoPtr<cAbstractObject>
cBuiltInFunctionSuspend::exec(cScope&, const tHandle&, unsigned int n,
                              cExpressionCompiler::cCalcStack& stack) {
    if (n == 0) {
        mScript.suspendInfinite();
        return kstd::tAutoPtr<cAbstractObject>();
    }
    tHandle argument = stack.at(0).mpOperand;
    typeMgr().convertObject(argument, typeMgr().intType());
    const std::int64_t ms = argument->varData().miInteger;
    stack.pop(n);
    // A negative duration would read as an enormous unsigned one: it means "no wait".
    mScript.suspend(ms < 0 ? 0u : static_cast<std::uint64_t>(ms));
    return kstd::tAutoPtr<cAbstractObject>();
}

cBuiltInFunctionResume::cBuiltInFunctionResume(cTypeManager& typeMgr, cKSLScript& script)
    : cScriptBuiltIn(typeMgr, script, "resume", "", 0, 0) {}

kstd::tAutoPtr<cAbstractObject>
cBuiltInFunctionResume::exec(cScope&, const tHandle&, unsigned int n,
                             cExpressionCompiler::cCalcStack& stack) {
    stack.pop(n);
    mScript.resumeAllInfiniteSuspends();
    return kstd::tAutoPtr<cAbstractObject>();
}

cBuiltInFunctionSetScriptName::cBuiltInFunctionSetScriptName(cTypeManager& typeMgr,
                                                             cKSLScript& script)
    : cScriptBuiltIn(typeMgr, script, "setScriptName", "string", 1, 1) {}

kstd::tAutoPtr<cAbstractObject>
cBuiltInFunctionSetScriptName::exec(cScope&, const tHandle&, unsigned int n,
                                    cExpressionCompiler::cCalcStack& stack) {
    KSTD_ASSERT(n == 1, "kov_sl/functions/cscriptbuiltins");
    tHandle argument = stack.at(0).mpOperand;
    typeMgr().convertObject(argument, typeMgr().stringType());
    const kstd::cAsciiString name = argument->varData().mText.ascii('?');
    stack.pop(n);
    mScript.setName(name);
    return kstd::tAutoPtr<cAbstractObject>();
}

} // namespace ksl

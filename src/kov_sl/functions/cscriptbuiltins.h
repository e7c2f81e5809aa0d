// The built-in functions that every script object adds to its interpreters: "pause",
// "resume" and "setScriptName". Kept together because each only forwards to the script.
#pragma once

#include "kov_sl/functions/cabstractfunction.h"

namespace ksl {

class cKSLScript;

/// "pause" with no argument suspends until resumed; "pause(ms)" suspends for ms
/// milliseconds, a negative duration counting as 0. Borrows its script.
class cBuiltInFunctionSuspend : public cAbstractFunction {
public:
    cBuiltInFunctionSuspend(cTypeManager& typeMgr, cKSLScript& script);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    cKSLScript& mScript;
};

/// "resume": resumes every suspension until resume. Borrows its script.
class cBuiltInFunctionResume : public cAbstractFunction {
public:
    cBuiltInFunctionResume(cTypeManager& typeMgr, cKSLScript& script);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    cKSLScript& mScript;
};

/// "setScriptName(string)": renames the script, every character above 127 becoming "?".
/// Borrows its script.
class cBuiltInFunctionSetScriptName : public cAbstractFunction {
public:
    cBuiltInFunctionSetScriptName(cTypeManager& typeMgr, cKSLScript& script);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    cKSLScript& mScript;
};

} // namespace ksl

// The built-in functions that every script object adds to its interpreters: "pause",
// "resume" and "setScriptName". Kept together because each only forwards to the script.
#pragma once

#include "kov_sl/functions/cabstractfunction.h"

namespace ksl {

class cKSLScript;

/// A global function of the script object; borrows the script, which outlives the
/// interpreter that holds the function.
class cScriptBuiltIn : public cAbstractFunction {
public:
    cScriptBuiltIn(cTypeManager& typeMgr, cKSLScript& script, const char* name,
                   const char* paramDesc, unsigned int minParameters, unsigned int maxParameters);

protected:
    cKSLScript& mScript;
};

/// "pause" with no argument suspends until resumed; "pause(ms)" suspends for ms
/// milliseconds, a negative duration counting as 0.
class cBuiltInFunctionSuspend : public cScriptBuiltIn {
public:
    cBuiltInFunctionSuspend(cTypeManager& typeMgr, cKSLScript& script);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

/// "resume": resumes every suspension until resume.
class cBuiltInFunctionResume : public cScriptBuiltIn {
public:
    cBuiltInFunctionResume(cTypeManager& typeMgr, cKSLScript& script);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

/// "setScriptName(string)": renames the script, every character above 127 becoming "?".
class cBuiltInFunctionSetScriptName : public cScriptBuiltIn {
public:
    cBuiltInFunctionSetScriptName(cTypeManager& typeMgr, cKSLScript& script);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

} // namespace ksl

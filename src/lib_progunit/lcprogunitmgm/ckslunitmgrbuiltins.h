// The script built-ins that the device manager adds to the interpreters of its device and
// connect scripts: functions returning a text fixed when the script is set up, and "print".
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_sl/functions/cabstractfunction.h"

namespace ksl {

/// A global function without arguments that returns a copy of a fixed 8-bit text as a new
/// string object on every call. Owns its copy of the text.
class cMthReturnString : public cAbstractFunction {
public:
    /// Declared in typeMgr's global scope under name, with no arguments; add it to the
    /// interpreter with cInterpreter::addFunction.
    cMthReturnString(const kstd::cAsciiString& name, cTypeManager& typeMgr,
                     const kstd::cAsciiString& text);

    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    kstd::cAsciiString mText;
};

/// "print(...)": writes the text forms of all arguments, without separators, as one debug
/// record "== SCRIPT ==: <text>"; at least one argument, no upper limit. Returns no value.
class cBuiltInFunctionPrint : public cAbstractFunction {
public:
    explicit cBuiltInFunctionPrint(cTypeManager& typeMgr);

    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

} // namespace ksl

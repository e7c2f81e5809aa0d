// ksl::cBuildInStringConstructor: the constructor function of the types "string" and
// "bytes" (one class for both: they are built the same way from zero or one argument).
#pragma once

#include "kov_sl/functions/cabstractfunction.h"

namespace ksl {

/// The constructor "string" or "bytes": 0 to 1 argument, marked as constructor. Keeps the
/// type it constructs (not owned; the type outlives its constructor in the global scope).
class cBuildInStringConstructor : public cAbstractFunction {
public:
    /// Named and described by the type's name ("string" or "bytes").
    cBuildInStringConstructor(cScope& scope, cTypeManager& typeMgr, cAbstractType& type);

    /// With an argument, a copy converted to the type (convertObject). With a this object
    /// (a repeated declaration) that is not static, its value becomes the argument's or
    /// the empty value; the result is empty. Without one, a new object is made from the
    /// call frame's declared type and name and filled the same way. The call frame must
    /// carry a declaration (assertion "constructoCallFrame.mpObjectSpec").
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    cAbstractType& mType;
};

} // namespace ksl

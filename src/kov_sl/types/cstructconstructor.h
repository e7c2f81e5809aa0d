// ksl::cStructConstructor: the function named like a struct that scripts call to create a
// value of it; the value's members come from its initialisation statement.
#pragma once

#include "kov_sl/functions/ccustomfunction.h"

namespace ksl {

/// A constructor function without arguments, declared in the scope that declares the
/// struct. Holds nothing of its own.
class cStructConstructor : public cCustomFunction {
public:
    cStructConstructor(cTypeManager& typeMgr, cScope& scope, const kstd::cAsciiString& name);
    ~cStructConstructor() override;

    /// Pops the n arguments. With thisObject: nothing (the value is constructed again by
    /// its initialisation statement); else a new value made from the object declaration of the
    /// call frame. Assertion when the frame below the arguments has none.
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
    /// Does nothing: the value is the result.
    void convertReturnValue(kstd::tSharedObject<cAbstractObject>& value) override;
    /// Restarts thisObject's initialisation statement (assertion "__this != 0").
    void prepareRestart(const kstd::tSharedObject<cAbstractObject>& thisObject) override;
    /// thisObject's initialisation statement (assertion "__this != 0").
    [[nodiscard]] cStatementBase&
    statement(kstd::tSharedObject<cAbstractObject>& thisObject) override;
    [[nodiscard]] bool returnsVoid() const override { return false; }
};

} // namespace ksl

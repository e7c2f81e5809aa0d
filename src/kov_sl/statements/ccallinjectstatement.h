// ksl::cCallInjectStatement: a call of a script function by name that a host or a binding
// puts into a running script (call-backs such as timers or device events); the function's
// return value is kept and the pop notification tells the host that the call has finished.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tvector.h"
#include "kov_sl/core/ccallsequence.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/cstatementbase.h"

#include <cstdint>

namespace ksl {

/// Owns the call sequence (name, this-object, arguments), the "Inject" scope under the
/// global scope in which the call is evaluated, and the returned value. Never pushes a
/// base context. Invariant: miState is 0 (not started), 1 (calling) or 2 (done).
class cCallInjectStatement : public cStatementBase {
public:
    /// A call of functionName with arguments, on thisObject when set; state 0, no return
    /// value.
    cCallInjectStatement(cTypeManager& typeMgr, const kstd::cAsciiString& functionName,
                         const kstd::tVector<kstd::tSharedObject<cAbstractObject>>& arguments,
                         kstd::tSharedObject<cAbstractObject> thisObject);
    /// Writes a warning to the debug output when the statement is still injected.
    ~cCallInjectStatement() override;

    /// "call injection statement".
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    [[nodiscard]] cCallInjectStatement* isCallInjectStatement() override { return this; }
    /// Reads nothing: the statement does not come from script text.
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// State 0, no return value.
    void execPrepareRestart() override;
    /// State 2.
    void execReturn(cExpressionExecuter& executer) override;
    /// Starts the call on the executer's current level, then waits for it; true when done.
    /// The call's errors (1000 unknown function, 1002, 1003, errors inside it) leave from
    /// the executer.
    bool exec(cExpressionExecuter& executer) override;
    /// Compiles the call and clears the return value; scope and type are not used.
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;
    /// Emits the pop notification only.
    void popRuntimeData() override;
    /// False: a push leaves the state as it was.
    [[nodiscard]] bool pushLeavesRestarted() const override { return false; }

    /// Appends one more argument (after those given at construction).
    void addArgument(kstd::tSharedObject<cAbstractObject> value);
    /// Called by the executer with the value the called script function returned.
    void setReturnValue(kstd::tSharedObject<cAbstractObject> value) {
        mpReturnValue = std::move(value);
    }
    /// The returned value; null when the function returned nothing or has not returned.
    [[nodiscard]] kstd::tSharedObject<cAbstractObject> returnValue() const {
        return mpReturnValue;
    }

private:
    std::uint32_t miState = 0;
    cExpressionCompiler::cCallSequence mCallSequence;
    cScope mScope;
    /// The compiled call; set by pushRuntimeData, owned by mCallSequence.
    tSequence* mpSequence = nullptr;
    kstd::tSharedObject<cAbstractObject> mpReturnValue;
};

} // namespace ksl

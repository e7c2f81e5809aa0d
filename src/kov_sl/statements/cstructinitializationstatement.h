// ksl::cStructInitializationStatement: the statement of a struct value that runs the struct
// body's member declarations in the value's member scope and makes the value the result
// of its constructor call.
#pragma once

#include "kov_sl/statements/cstatementbase.h"

#include <cstdint>

namespace ksl {

class cStructType;

/// Borrows the owning value's struct type copy. Invariant: miState is 0 (not started),
/// 1 (sequence running), 2 (sequence finished) or 3 (done). Never pushes a base context.
class cStructInitializationStatement : public cStatementBase {
public:
    cStructInitializationStatement(cTypeManager& typeMgr, cStructType& structType);
    ~cStructInitializationStatement() override;

    /// State 0; state 2 when the members are to be kept (a static value after its first
    /// run, or a copy).
    void execPrepareRestart() override;
    /// State 3.
    void execReturn(cExpressionExecuter& executer) override;
    /// Starts the declaration sequence in the member scope, waits for it, then hands the
    /// value back as the constructor's result; true when done.
    bool exec(cExpressionExecuter& executer) override;
    /// Makes scope the member scope's parent, so initialisers see the names around the
    /// declaration; type is not used.
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;
    /// A static value skips the sequence from now on.
    void popRuntimeData() override;
    /// False: a push leaves the state as it was.
    [[nodiscard]] bool pushLeavesRestarted() const override { return false; }

    /// Sets the static flag and clears the skip flag.
    void setStatic(bool isStatic) noexcept {
        mbStatic = isStatic;
        mbSkip = false;
    }
    /// Every run keeps the members as they are.
    void skipAlways() noexcept { mbSkipAlways = true; }

private:
    cStructType* mpStructType;
    std::uint32_t miState = 0;
    bool mbSkip = false;
    bool mbStatic = false;
    bool mbSkipAlways = false;
};

} // namespace ksl

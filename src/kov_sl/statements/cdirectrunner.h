// ksl::cDirectRunner: what the executer hands whole loops and script function calls to when
// nobody can watch the steps in between (an execution without time limit), so that they run
// in one go instead of step by step. The engine's int code runner is the one; the executer
// and the statements know only this interface. One virtual call per loop or call run.
#pragma once

#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/cexpressioncompiler.h"

#include <cstdint>

namespace ksl {

class cAbstractObject;
class cFlowControlLoop;
class cScope;
class cScriptFunction;

/// Runs what it can exactly as the statements would; whatever it cannot, it leaves to them
/// with every value as it was. Single-threaded, like the executer that owns it.
class cDirectRunner {
public:
    /// How a call went.
    enum class CallResult {
        /// Not a call the runner takes: nothing happened.
        NotRun,
        /// Begun and given up, with every value put back: the statements must run it, and
        /// the calls it makes are not worth trying either.
        GaveUp,
        /// Run to its end.
        Done
    };

    cDirectRunner(const cDirectRunner&) = delete;
    cDirectRunner& operator=(const cDirectRunner&) = delete;
    virtual ~cDirectRunner() = default;

    /// Runs loop to its end with its names looked up from scope, its calls taking at most
    /// levelsLeft levels (the call depth the limit still allows); false, with nothing
    /// changed, when the statements must run it.
    virtual bool runLoop(cFlowControlLoop& loop, cScope& scope, std::uint32_t levelsLeft) = 0;
    /// Calls function with the numArguments arguments on top of stack (the last one on
    /// top); the call takes one of levelsLeft levels itself. Done: result is the copy the
    /// function's level would hand back; the arguments are left on the stack.
    virtual CallResult runCall(cScriptFunction& function, cExpressionCompiler::cCalcStack& stack,
                               unsigned int numArguments, std::uint32_t levelsLeft,
                               kstd::tSharedObject<cAbstractObject>& result) = 0;
    /// The number of loops and calls that ran to their end.
    [[nodiscard]] virtual std::uint64_t numCompleted() const noexcept = 0;

protected:
    cDirectRunner() = default;
};

} // namespace ksl

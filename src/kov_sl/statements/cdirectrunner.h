// ksl::cDirectRunner: what the executer hands whole loops and script function calls to, so
// that they run in large strides instead of step by step. A run stops at the end of the
// poll's budget with its state kept and goes on at the next poll. The engine's int code
// runner is the one; the executer and the statements know only this interface. One virtual
// call per loop or call run and per poll that goes on with one.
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
/// with every value as it was. At most one run waits to go on at a time. Single-threaded,
/// like the executer that owns it.
class cDirectRunner {
public:
    /// How a run went.
    enum class CallResult {
        /// Not a run the runner takes: nothing happened.
        NotRun,
        /// Begun and given up, with every value put back: the statements must run it, and
        /// the calls it makes are not worth trying either.
        GaveUp,
        /// Run to its end.
        Done,
        /// Stopped at the end of the budget, unfinished: resume() goes on with it.
        Yielded
    };

    /// How far one poll may take a run. The run counts a step per round of a loop and per
    /// call; it stops once it has taken miSteps steps (0: no such bound) or, looking at the
    /// clock every few hundred steps, once the clock has reached miDeadline (microseconds
    /// of kstd::cTime; 0: none). A poll takes at least one step.
    struct cBudget {
        std::uint64_t miSteps = 0;
        std::uint64_t miDeadline = 0;
    };

    cDirectRunner(const cDirectRunner&) = delete;
    cDirectRunner& operator=(const cDirectRunner&) = delete;
    virtual ~cDirectRunner() = default;

    /// Runs loop within budget with its names looked up from scope, its calls taking at
    /// most levelsLeft levels (the call depth the limit still allows). NotRun or GaveUp,
    /// with nothing changed: the statements must run it. A run that waits to go on is
    /// abandoned first.
    virtual CallResult runLoop(cFlowControlLoop& loop, cScope& scope, std::uint32_t levelsLeft,
                               const cBudget& budget) = 0;
    /// Calls function with the numArguments arguments on top of stack (the last one on
    /// top) within budget; the call takes one of levelsLeft levels itself. Done: result is
    /// the copy the function's level would hand back; the arguments are left on the stack,
    /// and must stay there while the call waits to go on.
    virtual CallResult runCall(cScriptFunction& function, cExpressionCompiler::cCalcStack& stack,
                               unsigned int numArguments, std::uint32_t levelsLeft,
                               const cBudget& budget,
                               kstd::tSharedObject<cAbstractObject>& result) = 0;
    /// Goes on with the run that yielded, within budget; result as runCall gives it (empty
    /// for a loop). NotRun when no run waits.
    virtual CallResult resume(const cBudget& budget,
                              kstd::tSharedObject<cAbstractObject>& result) = 0;
    /// Gives the run that waits to go on up, putting back every value it changed; nothing
    /// without one.
    virtual void abandon() noexcept = 0;
    /// Whether a run waits to go on.
    [[nodiscard]] virtual bool isSuspended() const noexcept = 0;
    /// The number of loops and calls that ran to their end.
    [[nodiscard]] virtual std::uint64_t numCompleted() const noexcept = 0;

protected:
    cDirectRunner() = default;
};

} // namespace ksl

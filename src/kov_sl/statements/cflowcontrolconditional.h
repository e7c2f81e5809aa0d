// ksl::cFlowControlConditional: what if and switch share: the compiled condition (the switch
// value), the statements the condition selects from, and their activations, in which one
// selected statement runs at a time in the body scope.
#pragma once

#include "kov_sl/statements/cflowcontrolstatement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ksl {

/// The base of if and switch. Owns the compiled condition, the branch statements (an
/// absent else is a null entry) and the activation contexts.
class cFlowControlConditional : public cFlowControlStatement {
public:
    /// One activation: the two scopes, the activation's copy of the condition when it needs
    /// one, the running statement and its index, and the state (0 fresh, 1 evaluating, 2
    /// deciding, 3 a statement runs, 4 condition scope next, 5 finished).
    struct cContextData : cFlowScopes {
        using cFlowScopes::cFlowScopes;
        /// Ready for a new activation under parent.
        void restart(cScope& parent) {
            rebind(parent);
            mpRunning = nullptr;
            miRunning = 0;
            miState = 0;
        }

        std::unique_ptr<tSequence> mpCondition;
        cStatementBase* mpRunning = nullptr;
        std::uint32_t miRunning = 0;
        std::int32_t miState = 0;
    };

    /// The state text, ": ", typeName(), " (level n)" and, while a statement runs, " -> "
    /// and its own state string.
    [[nodiscard]] kstd::cAsciiString stateString() const override;
    /// State 0 again, also for the branches. Assertion "mpContext != 0" without activation.
    void execPrepareRestart() override;
    /// Finishes a started activation, destroying both scopes; a running statement is
    /// finished too. Assertion "mpContext != 0" without activation.
    void execReturn(cExpressionExecuter& executer) override;
    /// The running statement while one runs, else null.
    [[nodiscard]] cStatementBase* currentStatement() override;
    /// Creates the activation's scopes under scope and sets the branches up in the body
    /// scope.
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;
    void popRuntimeData() override;

    [[nodiscard]] const tSequence& condition() const noexcept { return mCondition.sequence(); }
    [[nodiscard]] unsigned int numBranches() const noexcept {
        return static_cast<unsigned int>(mBranches.size());
    }
    /// The branch statement at index; null for an absent else.
    [[nodiscard]] cStatementBase* branch(unsigned int index) const noexcept {
        return mBranches[index].get();
    }

protected:
    /// Whether that holds for every branch.
    [[nodiscard]] bool pushLeavesRestarted() const override;
    /// condName and bodyName name the scopes of every activation (static texts); the body
    /// scope admits bodyAllowed.
    cFlowControlConditional(cTypeManager& typeMgr, unsigned int depth, const char* condName,
                            const char* bodyName, cScope::BreakContinueAllowed bodyAllowed);

    [[nodiscard]] cContextData& current(unsigned int line) { return mContexts.current(line); }
    /// State 0: starts evaluating the condition; state 2.
    void startDeciding(cExpressionExecuter& executer, cContextData& context) {
        context.mCondScope.reset();
        startCondition(executer, mCondition.forActivation(context.mpCondition), context.mCondScope,
                       this);
        context.miState = 2;
    }
    /// Makes branch index the running statement (none past the end or for a null entry),
    /// clears the body scope's marks and sets state 3, or 4 when nothing runs.
    void select(cContextData& context, std::uint32_t index) {
        context.miRunning = index;
        context.mpRunning = index < mBranches.size() ? mBranches[index].get() : nullptr;
        context.mBodyScope.reset();
        context.miState = context.mpRunning != nullptr ? 3 : 4;
    }

    cFlowSequence mCondition;
    std::vector<std::unique_ptr<cStatementBase>> mBranches;

private:
    const char* mpCondName;
    const char* mpBodyName;
    cScope::BreakContinueAllowed mBodyAllowed;
    tFlowContexts<cContextData> mContexts;
};

} // namespace ksl

// ksl::cFlowControlLoop: what while and for share: up to three compiled header parts, the
// body as the only child, and activations whose body scope stops break and continue marks.
#pragma once

#include "kov_sl/core/ccompiledcode.h"
#include "kov_sl/statements/cflowcontrolstatement.h"

#include <cstdint>
#include <memory>

namespace ksl {

/// The base of while and for. Owns the header parts (a while has only a condition), the
/// body (its only child) and the activation contexts.
class cFlowControlLoop : public cFlowControlStatement {
public:
    /// The header parts, in text order.
    enum Part : unsigned int { Init = 0, Condition = 1, Step = 2, NumParts = 3 };

    /// One activation: the two scopes (the body scope admits both marks), the activation's
    /// copies of the parts that need them, and the state.
    struct cContextData : cFlowScopes {
        using cFlowScopes::cFlowScopes;
        /// Ready for a new activation under parent.
        void restart(cScope& parent) {
            rebind(parent);
            miState = 0;
            mbDirect = false;
        }

        std::unique_ptr<tSequence> mpParts[NumParts];
        std::int32_t miState = 0;
        /// In state 0: the direct runner runs the loop and the next step goes on with it.
        bool mbDirect = false;
    };

    /// State 0 again, body restarted. Assertion "mpContext != 0" without activation.
    void execPrepareRestart() override;
    /// Finishes a started activation, destroying both scopes; a running body is finished
    /// too. Assertion "mpContext != 0" without activation.
    void execReturn(cExpressionExecuter& executer) override;
    /// Creates the activation's scopes under scope and sets the body up in the body scope.
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;
    void popRuntimeData() override;

    /// The compiled header part (empty when the loop has none).
    [[nodiscard]] const tSequence& part(Part which) const noexcept {
        return mParts[which].sequence();
    }
    /// Where the engine keeps the loop's compiled form.
    [[nodiscard]] cCompiledSlot& compiledSlot() noexcept { return mCompiled; }

protected:
    /// condName and bodyName name the scopes of every activation (static texts); the body
    /// runs in state bodyState and finishedState ends an activation.
    cFlowControlLoop(cTypeManager& typeMgr, unsigned int depth, const char* condName,
                     const char* bodyName, std::int32_t bodyState, std::int32_t finishedState);

    [[nodiscard]] cContextData& current(unsigned int line) { return mContexts.current(line); }
    /// In state 0: runs the loop on the executer's direct runner in the activation's
    /// condition scope, resetting the scope first unless the loop goes on from the last
    /// step; true when it ran to its end. False when it goes on at the next step
    /// (mbDirect) or when nothing happened and its statements must run it.
    bool runDirectly(cExpressionExecuter& executer, cContextData& context);
    /// Starts evaluating part in the condition scope on the executer's current level.
    void startPart(cExpressionExecuter& executer, cContextData& context, Part part) {
        startCondition(executer, mParts[part].forActivation(context.mpParts[part]),
                       context.mCondScope, this);
    }

    cFlowSequence mParts[NumParts];

private:
    const char* mpCondName;
    const char* mpBodyName;
    std::int32_t miBodyState;
    std::int32_t miFinishedState;
    tFlowContexts<cContextData> mContexts;
    /// The loop as int code; tried once.
    cCompiledSlot mCompiled;
};

} // namespace ksl

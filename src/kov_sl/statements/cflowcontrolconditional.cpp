// The activations shared by if and switch.

#include "kov_sl/statements/cflowcontrolconditional.h"

namespace ksl {

cFlowControlConditional::cFlowControlConditional(cTypeManager& typeMgr, unsigned int depth,
                                                 const char* condName, const char* bodyName,
                                                 cScope::BreakContinueAllowed bodyAllowed)
    : cFlowControlStatement(typeMgr, depth), mpCondName(condName), mpBodyName(bodyName),
      mBodyAllowed(bodyAllowed) {}

kstd::cAsciiString cFlowControlConditional::stateString() const {
    const cContextData* context = mContexts.top();
    const std::int32_t* state = context ? &context->miState : nullptr;
    const cStatementBase* running = state != nullptr && *state == 3 ? context->mpRunning : nullptr;
    return stateLine(conditionalStateText(state), mContexts.size(), running);
}

void cFlowControlConditional::execPrepareRestart() {
    cContextData& context = current(__LINE__);
    context.miState = 0;
    context.mpRunning = nullptr;
    context.miRunning = 0;
    // The list part has no children and its state is never read: only the branches restart.
    for (const auto& branch : mBranches) {
        if (branch)
            branch->execPrepareRestart();
    }
}

bool cFlowControlConditional::pushLeavesRestarted() const {
    // A new context is in state 0 with nothing running, as a restart leaves it.
    for (const auto& branch : mBranches) {
        if (branch && !branch->isPushRestarted())
            return false;
    }
    return cStatementBase::pushLeavesRestarted();
}

void cFlowControlConditional::execReturn(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    if (!context.leave(context.miState, 3, 5))
        return;
    cStatementBase::execReturn(executer);
    for (const auto& branch : mBranches) {
        if (branch)
            branch->execReturn(executer);
    }
}

cStatementBase* cFlowControlConditional::currentStatement() {
    const cContextData* context = mContexts.top();
    return context != nullptr && context->miState == 3 ? context->mpRunning : nullptr;
}

void cFlowControlConditional::pushRuntimeData(cScope& scope, cAbstractType* type) {
    cScope& body = mContexts.push(mpCondName, mpBodyName, scope, mBodyAllowed).mBodyScope;
    cStatementBase::pushRuntimeData(body, type);
    for (const auto& branch : mBranches) {
        if (branch)
            branch->pushRuntimeData(body, type);
    }
}

void cFlowControlConditional::popRuntimeData() {
    // The branches' activations refer to the body scope: end them first.
    for (const auto& branch : mBranches) {
        if (branch)
            branch->popRuntimeData();
    }
    mContexts.pop([this](cContextData& ended) { mCondition.release(ended.mpCondition); });
    cStatementBase::popRuntimeData();
}

} // namespace ksl

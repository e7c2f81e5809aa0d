// The activations shared by while and for.

#include "kov_sl/statements/cflowcontrolloop.h"

#include "kov_sl/statements/cexpressionexecuter.h"

namespace ksl {

cFlowControlLoop::cFlowControlLoop(cTypeManager& typeMgr, unsigned int depth, const char* condName,
                                   const char* bodyName, std::int32_t bodyState,
                                   std::int32_t finishedState)
    : cFlowControlStatement(typeMgr, depth), mpCondName(condName), mpBodyName(bodyName),
      miBodyState(bodyState), miFinishedState(finishedState) {}

void cFlowControlLoop::execPrepareRestart() {
    current(__LINE__).miState = 0;
    cStatementBase::execPrepareRestart();
}

void cFlowControlLoop::execReturn(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    if (context.leave(context.miState, miBodyState, miFinishedState))
        cStatementBase::execReturn(executer);
}

bool cFlowControlLoop::runDirectly(cExpressionExecuter& executer, cScope& condScope) {
    return executer.runLoopDirectly(*this, condScope);
}

void cFlowControlLoop::pushRuntimeData(cScope& scope, cAbstractType* type) {
    cContextData& context = mContexts.push(mpCondName, mpBodyName, scope, cScope::Both);
    cStatementBase::pushRuntimeData(context.mBodyScope, type);
}

void cFlowControlLoop::popRuntimeData() {
    // The body's activation refers to the body scope: end it before the scopes go.
    cStatementBase::popRuntimeData();
    mContexts.pop([this](cContextData& ended) {
        for (unsigned int part = 0; part < NumParts; ++part)
            mParts[part].release(ended.mpParts[part]);
    });
}

} // namespace ksl

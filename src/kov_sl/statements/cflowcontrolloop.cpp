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
    cContextData& context = current(__LINE__);
    context.miState = 0;
    context.mbDirect = false;
    cStatementBase::execPrepareRestart();
}

void cFlowControlLoop::execReturn(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    context.mbDirect = false;
    if (context.leave(context.miState, miBodyState, miFinishedState))
        cStatementBase::execReturn(executer);
}

bool cFlowControlLoop::runDirectly(cExpressionExecuter& executer, cContextData& context) {
    const bool resume = context.mbDirect;
    if (!resume)
        context.mCondScope.reset();
    context.mbDirect = false;
    switch (executer.runLoopDirectly(*this, context.mCondScope, resume)) {
    case cExpressionExecuter::DirectRun::Done:
        return true;
    case cExpressionExecuter::DirectRun::Running:
        context.mbDirect = true;
        return false;
    case cExpressionExecuter::DirectRun::NotRun:
        break;
    }
    return false;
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

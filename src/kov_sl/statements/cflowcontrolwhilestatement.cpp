// The while loop.

#include "kov_sl/statements/cflowcontrolwhilestatement.h"

#include "kov_sl/objects/cabstractobject.h"

namespace ksl {

cFlowControlWhileStatement::cContextData::cContextData(cScope& parent)
    : cFlowScopes("WhileCond", "WhileBody", parent, cScope::Both) {}

cFlowControlWhileStatement::cFlowControlWhileStatement(cTypeManager& typeMgr, unsigned int depth)
    : cFlowControlStatement(typeMgr, depth) {}

cFlowControlWhileStatement::~cFlowControlWhileStatement() = default;

kstd::cAsciiString cFlowControlWhileStatement::typeName() const { return "while -> do statement"; }

void cFlowControlWhileStatement::parse(cLexer& lexer, unsigned int& depth) {
    parseCondition(lexer, mCondition);
    addChild(parseGoverned(lexer, depth));
}

cFlowControlWhileStatement::cContextData& cFlowControlWhileStatement::current(unsigned int line) {
    requireContext(mpCurrent, "mpContext != 0", line);
    return *mpCurrent;
}

void cFlowControlWhileStatement::execPrepareRestart() {
    current(__LINE__).miState = 0;
    cStatementBase::execPrepareRestart();
}

void cFlowControlWhileStatement::execReturn(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    if (context.miState == 0 || context.miState == 5)
        return;
    // Also while deciding: an object declared in the condition must not outlive the run.
    context.mBodyScope.destruct();
    context.mCondScope.destruct();
    const bool bodyRunning = context.miState == 3;
    context.miState = 5;
    if (bodyRunning)
        cStatementBase::execReturn(executer);
}

bool cFlowControlWhileStatement::exec(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    switch (context.miState) {
    case 0:
        context.mCondScope.reset();
        [[fallthrough]];
    case 1:
        startCondition(executer, mCondition.forActivation(context.mpCondition), context.mCondScope);
        context.miState = 2;
        break;
    case 2: {
        kstd::tSharedObject<cAbstractObject> result;
        if (!takeResult(executer, result))
            break;
        if (result->isTrue()) {
            context.mBodyScope.reset();
            context.miState = 3;
        } else {
            context.miState = 4;
        }
        break;
    }
    case 3:
        switch (stepBody(executer, context.mBodyScope, context.miState)) {
        case BodyStep::Next:
            context.miState = 1;
            break;
        case BodyStep::Break:
            context.miState = 4;
            break;
        case BodyStep::Running:
        case BodyStep::Left:
            break;
        }
        break;
    case 4:
        context.mCondScope.destruct();
        context.miState = 5;
        break;
    default:
        break;
    }
    return context.miState == 5;
}

void cFlowControlWhileStatement::pushRuntimeData(cScope& scope, cAbstractType* type) {
    mContexts.push_back(std::make_unique<cContextData>(scope));
    mpCurrent = mContexts.back().get();
    cStatementBase::pushRuntimeData(mpCurrent->mBodyScope, type);
}

void cFlowControlWhileStatement::popRuntimeData() {
    if (mContexts.empty()) {
        cStatementBase::popRuntimeData();
        return;
    }
    // The body's activation refers to the body scope: end it before the scopes go.
    std::unique_ptr<cContextData> ended = std::move(mContexts.back());
    mContexts.pop_back();
    mpCurrent = mContexts.empty() ? nullptr : mContexts.back().get();
    mCondition.release(ended->mpCondition);
    cStatementBase::popRuntimeData();
}

} // namespace ksl

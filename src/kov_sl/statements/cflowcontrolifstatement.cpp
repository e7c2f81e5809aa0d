// The if statement.

#include "kov_sl/statements/cflowcontrolifstatement.h"

#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/clexercontextguard.h"

namespace ksl {

namespace {

constexpr unsigned int cTokenLineComment = 1004;

} // namespace

cFlowControlIfStatement::cContextData::cContextData(cScope& parent)
    : cFlowScopes("IfCond", "IfBody", parent, cScope::None) {}

cFlowControlIfStatement::cFlowControlIfStatement(cTypeManager& typeMgr, unsigned int depth)
    : cFlowControlStatement(typeMgr, depth) {}

cFlowControlIfStatement::~cFlowControlIfStatement() = default;

kstd::cAsciiString cFlowControlIfStatement::typeName() const {
    return "if { } [ else { } ]statement";
}

kstd::cAsciiString cFlowControlIfStatement::stateString() const {
    const std::int32_t* state = mpCurrent ? &mpCurrent->miState : nullptr;
    const cStatementBase* running =
        state != nullptr && *state == 3 ? mpCurrent->mpRunning : nullptr;
    return stateLine(conditionalStateText(state), static_cast<unsigned int>(mContexts.size()),
                     running);
}

void cFlowControlIfStatement::parse(cLexer& lexer, unsigned int& depth) {
    parseCondition(lexer, mCondition);
    mpThen = parseGoverned(lexer, depth);

    const unsigned int behindThen = lexer.pos();
    const unsigned int before = depth;
    kstd::tConstArrayRef<char> token;
    unsigned int id = 0;
    while (lexer.getNext(token, id)) {
        if (id == cTokenLineComment) {
            const cLexerContextGuard lineEnd(lexer, lexer.mCtxLineEnd);
            (void)lexer.getNext(token, id);
            continue;
        }
        if (id != 0 || !(token == "else"))
            break;
        bool finished = false;
        mpElse = parseSingleStatement(lexer, depth, finished);
        if (mpElse.get() != nullptr)
            break;
    }
    if (mpElse.get() == nullptr)
        lexer.setPos(behindThen);
    if (depth != before)
        cKSLExceptions::throwSEMissingEndOfBlock(lexer.pos(), lexer.string());
}

cFlowControlIfStatement::cContextData& cFlowControlIfStatement::current(unsigned int line) {
    requireContext(mpCurrent, "mpContext != 0", line);
    return *mpCurrent;
}

void cFlowControlIfStatement::execPrepareRestart() {
    cContextData& context = current(__LINE__);
    context.miState = 0;
    context.mpRunning = nullptr;
    cStatementBase::execPrepareRestart();
    if (mpThen.get() != nullptr)
        mpThen->execPrepareRestart();
    if (mpElse.get() != nullptr)
        mpElse->execPrepareRestart();
}

void cFlowControlIfStatement::execReturn(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    if (context.miState == 0 || context.miState == 5)
        return;
    // Also while deciding: an object declared in the condition must not outlive the run.
    context.mBodyScope.destruct();
    context.mCondScope.destruct();
    const bool branchRunning = context.miState == 3;
    context.miState = 5;
    if (!branchRunning)
        return;
    cStatementBase::execReturn(executer);
    if (mpThen.get() != nullptr)
        mpThen->execReturn(executer);
    if (mpElse.get() != nullptr)
        mpElse->execReturn(executer);
}

bool cFlowControlIfStatement::exec(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    switch (context.miState) {
    case 0:
        context.mCondScope.reset();
        startCondition(executer, mCondition.forActivation(context.mpCondition), context.mCondScope);
        context.miState = 2;
        break;
    case 2: {
        kstd::tSharedObject<cAbstractObject> result;
        if (!takeResult(executer, result))
            break;
        context.mpRunning = result->isTrue() ? mpThen.get() : mpElse.get();
        context.mBodyScope.reset();
        context.miState = context.mpRunning != nullptr ? 3 : 4;
        break;
    }
    case 3:
        if (context.mpRunning->exec(executer)) {
            context.mBodyScope.destruct();
            context.miState = 4;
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

cStatementBase* cFlowControlIfStatement::currentStatement() {
    if (mpCurrent == nullptr || mpCurrent->miState != 3)
        return nullptr;
    return mpCurrent->mpRunning;
}

void cFlowControlIfStatement::pushRuntimeData(cScope& scope, cAbstractType* type) {
    mContexts.push_back(std::make_unique<cContextData>(scope));
    mpCurrent = mContexts.back().get();
    cScope& body = mpCurrent->mBodyScope;
    cStatementBase::pushRuntimeData(body, type);
    if (mpThen.get() != nullptr)
        mpThen->pushRuntimeData(body, type);
    if (mpElse.get() != nullptr)
        mpElse->pushRuntimeData(body, type);
}

void cFlowControlIfStatement::popRuntimeData() {
    // The branches' activations refer to the body scope: end them first.
    if (mpThen.get() != nullptr)
        mpThen->popRuntimeData();
    if (mpElse.get() != nullptr)
        mpElse->popRuntimeData();
    if (!mContexts.empty()) {
        mCondition.release(mContexts.back()->mpCondition);
        mContexts.pop_back();
    }
    mpCurrent = mContexts.empty() ? nullptr : mContexts.back().get();
    cStatementBase::popRuntimeData();
}

} // namespace ksl

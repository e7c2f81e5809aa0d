// The for loop.

#include "kov_sl/statements/cflowcontrolforstatement.h"

#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/clexercontextguard.h"

namespace ksl {

namespace {

constexpr unsigned int cTokenOpenParenthesis = 40;
constexpr unsigned int cTokenCloseParenthesis = 41;
constexpr unsigned int cTokenSemicolon = 59;

} // namespace

cFlowControlForStatement::cContextData::cContextData(cScope& parent)
    : cFlowScopes("ForCond", "ForBody", parent, cScope::Both) {}

cFlowControlForStatement::cFlowControlForStatement(cTypeManager& typeMgr, unsigned int depth)
    : cFlowControlStatement(typeMgr, depth) {}

cFlowControlForStatement::~cFlowControlForStatement() = default;

kstd::cAsciiString cFlowControlForStatement::typeName() const { return "for (..) { } statement"; }

void cFlowControlForStatement::parsePart(cLexer& lexer, cFlowSequence& part, unsigned int expected,
                                         bool declare,
                                         void (*raise)(unsigned int,
                                                       const kstd::tConstArrayRef<char>&)) {
    cTypeSpecification declared;
    unsigned int id = 0;
    compileMaybeEmptyExpression(lexer, part.sequence(), declared, id);
    if (id != expected)
        raise(lexer.pos(), lexer.string());
    if (declare && !declared.isEmpty())
        cExpressionCompiler::fixupDeclaration(lexer.pos(), lexer.string(), part.sequence(),
                                              declared, typeMgr());
    part.compiled();
}

void cFlowControlForStatement::parse(cLexer& lexer, unsigned int& depth) {
    {
        const cLexerContextGuard context(lexer, lexer.mCtxExpression);
        const unsigned int p0 = lexer.pos();
        kstd::tConstArrayRef<char> token;
        unsigned int id = 0;
        if (!lexer.getNext(token, id) || id != cTokenOpenParenthesis)
            cKSLExceptions::throwSEExpectingBraceOpen(p0, lexer.string());
    }
    parsePart(lexer, mInit, cTokenSemicolon, true,
              &cKSLExceptions::throwSEExpectingSAfterStatement);
    parsePart(lexer, mCondition, cTokenSemicolon, false,
              &cKSLExceptions::throwSEExpectingSAfterStatement);
    parsePart(lexer, mStep, cTokenCloseParenthesis, false,
              &cKSLExceptions::throwSE401ExpectingBraceClose);
    addChild(parseGoverned(lexer, depth));
}

cFlowControlForStatement::cContextData& cFlowControlForStatement::current(unsigned int line) {
    requireContext(mpCurrent, "mpContext != 0", line);
    return *mpCurrent;
}

void cFlowControlForStatement::execPrepareRestart() {
    current(__LINE__).miState = 0;
    cStatementBase::execPrepareRestart();
}

void cFlowControlForStatement::execReturn(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    if (context.miState == 0 || context.miState == 8)
        return;
    // Also in the header: an object declared in init must not outlive the run.
    context.mBodyScope.destruct();
    context.mCondScope.destruct();
    const bool bodyRunning = context.miState == 5;
    context.miState = 8;
    if (bodyRunning)
        cStatementBase::execReturn(executer);
}

bool cFlowControlForStatement::exec(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    switch (context.miState) {
    case 0:
        context.mCondScope.reset();
        startCondition(executer, mInit.forActivation(context.mpInit), context.mCondScope);
        context.miState = 2;
        break;
    case 2:
    case 6: {
        cExpressionExecuter::cStatementLevel& level = executer.currentStatement();
        if (!level.isExpressionFinished())
            break;
        level.clearExpression();
        context.miState = 3;
        [[fallthrough]];
    }
    case 3:
        if (mCondition.empty()) {
            context.mBodyScope.reset();
            context.miState = 5;
        } else {
            startCondition(executer, mCondition.forActivation(context.mpCondition),
                           context.mCondScope);
            context.miState = 4;
        }
        break;
    case 4: {
        kstd::tSharedObject<cAbstractObject> result;
        if (!takeResult(executer, result))
            break;
        if (result->isTrue()) {
            context.mBodyScope.reset();
            context.miState = 5;
        } else {
            context.miState = 7;
        }
        break;
    }
    case 5:
        switch (stepBody(executer, context.mBodyScope, context.miState)) {
        case BodyStep::Next:
            startCondition(executer, mStep.forActivation(context.mpStep), context.mCondScope);
            context.miState = 6;
            break;
        case BodyStep::Break:
            context.miState = 7;
            break;
        case BodyStep::Running:
        case BodyStep::Left:
            break;
        }
        break;
    case 7:
        context.mCondScope.destruct();
        context.miState = 8;
        break;
    default:
        break;
    }
    return context.miState == 8;
}

void cFlowControlForStatement::pushRuntimeData(cScope& scope, cAbstractType* type) {
    mContexts.push_back(std::make_unique<cContextData>(scope));
    mpCurrent = mContexts.back().get();
    cStatementBase::pushRuntimeData(mpCurrent->mBodyScope, type);
}

void cFlowControlForStatement::popRuntimeData() {
    if (mContexts.empty()) {
        cStatementBase::popRuntimeData();
        return;
    }
    // The body's activation refers to the body scope: end it before the scopes go.
    std::unique_ptr<cContextData> ended = std::move(mContexts.back());
    mContexts.pop_back();
    mpCurrent = mContexts.empty() ? nullptr : mContexts.back().get();
    mInit.release(ended->mpInit);
    mCondition.release(ended->mpCondition);
    mStep.release(ended->mpStep);
    cStatementBase::popRuntimeData();
}

} // namespace ksl

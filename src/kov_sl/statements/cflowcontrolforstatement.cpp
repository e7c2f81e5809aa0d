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

cFlowControlForStatement::cFlowControlForStatement(cTypeManager& typeMgr, unsigned int depth)
    : cFlowControlLoop(typeMgr, depth, "ForCond", "ForBody", 5, 8) {}

cFlowControlForStatement::~cFlowControlForStatement() = default;

kstd::cAsciiString cFlowControlForStatement::typeName() const { return "for (..) { } statement"; }

void cFlowControlForStatement::parsePart(cLexer& lexer, Part index, unsigned int expected,
                                         bool declare,
                                         void (*raise)(unsigned int,
                                                       const kstd::tConstArrayRef<char>&)) {
    cFlowSequence& part = mParts[index];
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
    parsePart(lexer, Init, cTokenSemicolon, true, &cKSLExceptions::throwSEExpectingSAfterStatement);
    parsePart(lexer, Condition, cTokenSemicolon, false,
              &cKSLExceptions::throwSEExpectingSAfterStatement);
    parsePart(lexer, Step, cTokenCloseParenthesis, false,
              &cKSLExceptions::throwSE401ExpectingBraceClose);
    addChild(parseGoverned(lexer, depth));
}

bool cFlowControlForStatement::exec(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    // Every state that need not wait for a header part goes on in the same step.
    switch (context.miState) {
    case 0:
        if (runDirectly(executer, context)) {
            context.mCondScope.destruct();
            context.miState = 8;
            return true;
        }
        if (context.mbDirect)
            return false;
        startPart(executer, context, Init);
        context.miState = 2;
        return false;
    case 2:
    case 6: {
        cExpressionExecuter::cStatementLevel& level = executer.currentStatement();
        if (!level.isExpressionFinished())
            return false;
        level.clearExpression();
        context.miState = 3;
        [[fallthrough]];
    }
    case 3:
        if (!mParts[Condition].empty()) {
            startPart(executer, context, Condition);
            context.miState = 4;
            return false;
        }
        context.mBodyScope.reset();
        context.miState = 5;
        break;
    case 4: {
        bool truth = false;
        if (!takeTruth(executer, truth))
            return false;
        if (truth) {
            context.mBodyScope.reset();
            context.miState = 5;
        } else {
            context.miState = 7;
        }
        break;
    }
    default:
        break;
    }
    if (context.miState == 5) {
        switch (stepBody(executer, context.mBodyScope, context.miState)) {
        case BodyStep::Next:
            startPart(executer, context, Step);
            context.miState = 6;
            return false;
        case BodyStep::Break:
            context.miState = 7;
            break;
        case BodyStep::Running:
        case BodyStep::Left:
            return context.miState == 8;
        }
    }
    if (context.miState == 7) {
        context.mCondScope.destruct();
        context.miState = 8;
    }
    return context.miState == 8;
}

} // namespace ksl

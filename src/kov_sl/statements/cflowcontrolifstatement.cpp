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

cFlowControlIfStatement::cFlowControlIfStatement(cTypeManager& typeMgr, unsigned int depth)
    : cFlowControlConditional(typeMgr, depth, "IfCond", "IfBody", cScope::None) {}

cFlowControlIfStatement::~cFlowControlIfStatement() = default;

kstd::cAsciiString cFlowControlIfStatement::typeName() const {
    return "if { } [ else { } ]statement";
}

void cFlowControlIfStatement::parse(cLexer& lexer, unsigned int& depth) {
    parseCondition(lexer, mCondition);
    mBranches.emplace_back(parseGoverned(lexer, depth).release());

    const unsigned int behindThen = lexer.pos();
    const unsigned int before = depth;
    kstd::tAutoPtr<cStatementBase> otherwise;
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
        otherwise = parseSingleStatement(lexer, depth, finished);
        if (otherwise.get() != nullptr)
            break;
    }
    if (otherwise.get() == nullptr)
        lexer.setPos(behindThen);
    else
        mBranches.emplace_back(otherwise.release());
    if (depth != before)
        cKSLExceptions::throwSEMissingEndOfBlock(lexer.pos(), lexer.string());
}

bool cFlowControlIfStatement::exec(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    // Every state that need not wait for the condition goes on in the same step.
    if (context.miState == 0) {
        startDeciding(executer, context);
        return false;
    }
    if (context.miState == 2) {
        bool truth = false;
        if (!takeTruth(executer, truth))
            return false;
        select(context, truth ? 0 : 1);
    }
    if (context.miState == 3) {
        if (!executer.execChild(*context.mpRunning) || context.miState != 3)
            return context.miState == 5;
        context.mBodyScope.destruct();
        context.miState = 4;
    }
    if (context.miState == 4) {
        context.mCondScope.destruct();
        context.miState = 5;
    }
    return context.miState == 5;
}

} // namespace ksl

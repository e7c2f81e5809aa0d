// The break and continue statements.

#include "kov_sl/statements/cflowcontroljumpstatement.h"

#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/cexpressionexecuter.h"

namespace ksl {

namespace {

constexpr unsigned int cTokenSemicolon = 59;

} // namespace

cFlowControlJumpStatement::cFlowControlJumpStatement(cTypeManager& typeMgr, unsigned int depth,
                                                     bool isBreak)
    : cStatementBase(typeMgr, depth), mbBreak(isBreak) {}

void cFlowControlJumpStatement::parse(cLexer& lexer, unsigned int&) {
    kstd::tConstArrayRef<char> token;
    unsigned int id = 0;
    if (!lexer.getNext(token, id) || id != cTokenSemicolon)
        cKSLExceptions::throwSEExpectingSAfterStatement(lexer.pos(), lexer.string());
}

cFlowControlJumpStatement::cContextData& cFlowControlJumpStatement::current(unsigned int line) {
    requireContext(mpCurrent, "mpContext != 0", line);
    return *mpCurrent;
}

void cFlowControlJumpStatement::execPrepareRestart() { (void)current(__LINE__); }

void cFlowControlJumpStatement::execReturn(cExpressionExecuter&) { (void)current(__LINE__); }

bool cFlowControlJumpStatement::exec(cExpressionExecuter& executer) {
    cScope& scope = *current(__LINE__).mpScope;
    if (mbBreak)
        scope.setBreak();
    else
        scope.setContinue();
    // The loop or switch that the mark stops sees it on its next step.
    executer.statementsChanged();
    return true;
}

void cFlowControlJumpStatement::pushRuntimeData(cScope& scope, cAbstractType*) {
    mContexts.push_back(cContextData{&scope});
    mpCurrent = &mContexts.back();
}

void cFlowControlJumpStatement::popRuntimeData() {
    if (!mContexts.empty())
        mContexts.pop_back();
    mpCurrent = mContexts.empty() ? nullptr : &mContexts.back();
}

cFlowControlBreakStatement::cFlowControlBreakStatement(cTypeManager& typeMgr, unsigned int depth)
    : cFlowControlJumpStatement(typeMgr, depth, true) {}

kstd::cAsciiString cFlowControlBreakStatement::typeName() const { return "break statement"; }

cFlowControlContinueStatement::cFlowControlContinueStatement(cTypeManager& typeMgr,
                                                             unsigned int depth)
    : cFlowControlJumpStatement(typeMgr, depth, false) {}

kstd::cAsciiString cFlowControlContinueStatement::typeName() const { return "continue statement"; }

} // namespace ksl

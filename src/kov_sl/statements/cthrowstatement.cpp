// The throw statement.

#include "kov_sl/statements/cthrowstatement.h"

#include "kov_sl/objects/cabstractobject.h"

namespace ksl {

cThrowStatement::cThrowStatement(cTypeManager& typeMgr, unsigned int depth)
    : cSequenceStatement(typeMgr, depth) {}

cThrowStatement::~cThrowStatement() = default;

kstd::cAsciiString cThrowStatement::typeName() const { return "throw statement"; }

void cThrowStatement::parse(cLexer& lexer, unsigned int&) { parseExpressionStatement(lexer); }

bool cThrowStatement::exec(cExpressionExecuter& executer) {
    cSequenceContext& context = current(__LINE__);
    if (context.miState == 0)
        startEvaluation(executer, context);
    cExpressionExecuter::cStatementLevel& level = executer.currentStatement();
    if (context.miState == 1 && level.isExpressionFinished()) {
        kstd::tSharedObject<cAbstractObject> thrown = level.expressionResult();
        if (thrown)
            thrown = kstd::tSharedObject<cAbstractObject>(thrown->createCopy());
        level.clearExpression();
        context.miState = 2;
        context.mpStatement = nullptr;
        executer.handleExceptionThrown(thrown);
        return true;
    }
    return context.miState == 2;
}

} // namespace ksl

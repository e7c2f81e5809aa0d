// The expression statement.

#include "kov_sl/statements/cexpressionstatement.h"

namespace ksl {

cExpressionStatement::cExpressionStatement(cTypeManager& typeMgr, unsigned int depth)
    : cSequenceStatement(typeMgr, depth) {}

cExpressionStatement::~cExpressionStatement() = default;

kstd::cAsciiString cExpressionStatement::typeName() const { return "expression statement"; }

void cExpressionStatement::parse(cLexer& lexer, unsigned int&) { parseExpressionStatement(lexer); }

void cExpressionStatement::execReturn(cExpressionExecuter&) {}

bool cExpressionStatement::exec(cExpressionExecuter& executer) {
    cSequenceContext& context = current(__LINE__);
    if (context.miState == 0) {
        startEvaluation(executer, context);
        return false;
    }
    if (context.miState == 1) {
        requireContext(context.mpStatement, "mpContext->mpStatement != 0", __LINE__);
        if (context.mpStatement->isExpressionFinished()) {
            context.mpStatement->clearExpression();
            context.miState = 2;
            context.mpStatement = nullptr;
            evaluationFinished(context);
        }
    }
    return context.miState == 2;
}

} // namespace ksl

// The return statement.

#include "kov_sl/statements/creturnstatement.h"

namespace ksl {

cReturnStatement::cReturnStatement(cTypeManager& typeMgr, unsigned int depth)
    : cSequenceStatement(typeMgr, depth) {}

cReturnStatement::~cReturnStatement() = default;

kstd::cAsciiString cReturnStatement::typeName() const { return "function return statement"; }

void cReturnStatement::parse(cLexer& lexer, unsigned int&) { parseExpressionStatement(lexer); }

bool cReturnStatement::exec(cExpressionExecuter& executer) {
    cSequenceContext& context = current(__LINE__);
    if (context.miState == 0)
        startEvaluation(executer, context);
    if (context.miState == 1 && executer.currentStatement().isExpressionFinished()) {
        context.miState = 2;
        context.mpStatement = nullptr;
        executer.handleFunctionReturn();
        return true;
    }
    return context.miState == 2;
}

} // namespace ksl

// ksl::cReturnStatement: "return" with an optional expression; ends the running function
// (or the program's level) with the expression's value.
#pragma once

#include "kov_sl/statements/csequencestatement.h"

namespace ksl {

/// A return statement. The value is taken (as a copy) by the executer; conversion to the
/// function's return type belongs to the completion of the call.
class cReturnStatement : public cSequenceStatement {
public:
    cReturnStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cReturnStatement() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads the optional expression and the ";" (errors 102, 103, 104).
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// Evaluates the expression, then hands the function return to the executer; true then.
    bool exec(cExpressionExecuter& executer) override;
};

} // namespace ksl

// ksl::cThrowStatement: "throw" with an optional expression; throws a copy of the value as a
// script exception, or without expression the exception the enclosing catch clause caught.
#pragma once

#include "kov_sl/statements/csequencestatement.h"

namespace ksl {

/// A throw statement. Any script value may be thrown; the thrown object is a copy,
/// independent of the variable it came from.
class cThrowStatement : public cSequenceStatement {
public:
    cThrowStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cThrowStatement() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads the optional expression and the ";" (errors 102, 103, 104).
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// Evaluates the expression, then hands a copy of its value (or none) to the executer's
    /// exception handling; true then.
    bool exec(cExpressionExecuter& executer) override;
};

} // namespace ksl

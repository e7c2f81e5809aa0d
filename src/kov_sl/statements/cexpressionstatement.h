// ksl::cExpressionStatement: an expression followed by ";", compiled once and evaluated on
// the executer's current level at each activation; its value is dropped.
#pragma once

#include "kov_sl/statements/csequencestatement.h"

namespace ksl {

/// An expression statement; the expression may be empty (a lone ";").
class cExpressionStatement : public cSequenceStatement {
public:
    cExpressionStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cExpressionStatement() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads the expression and the ";". Syntax errors 102 (unclosed "("), 103 (unclosed
    /// "["), 104 (no ";"), and those of the compiler.
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// Does nothing: an evaluation in progress is cleared by the executer.
    void execReturn(cExpressionExecuter& executer) override;
    /// Starts the evaluation (first step), then finishes when it is done; true then.
    bool exec(cExpressionExecuter& executer) override;
};

} // namespace ksl

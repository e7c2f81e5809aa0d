// ksl::cFlowControlIfStatement: "if (condition) statement [else statement]"; an object
// declared in the condition lives in the statement's condition scope until it finishes.
#pragma once

#include "kov_sl/statements/cflowcontrolconditional.h"

namespace ksl {

/// An if statement: the then-statement is branch 0, the else-statement (possibly absent)
/// branch 1. The scopes of an activation are "IfCond" and "IfBody" (admitting no marks).
class cFlowControlIfStatement : public cFlowControlConditional {
public:
    cFlowControlIfStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cFlowControlIfStatement() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads the text behind "if": the condition, the then-statement and an else part when
    /// the next word (behind "//" comments) is "else". Syntax errors 100 to 103, 113, 114
    /// (no statement), 115 (block depth changed).
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// One step; true when finished. Assertion "mpContext != 0" without activation.
    bool exec(cExpressionExecuter& executer) override;
};

} // namespace ksl

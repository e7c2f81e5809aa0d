// ksl::cFlowControlWhileStatement: "while (condition) statement"; the body runs in a scope
// that stops break and continue marks.
#pragma once

#include "kov_sl/statements/cflowcontrolloop.h"

namespace ksl {

/// A while loop: the scopes of an activation are "WhileCond" and "WhileBody"; the states
/// are 0 fresh, 1 evaluate, 2 deciding, 3 body running, 4 condition scope next, 5 finished.
class cFlowControlWhileStatement : public cFlowControlLoop {
public:
    cFlowControlWhileStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cFlowControlWhileStatement() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads the text behind "while": the condition and the body. Syntax errors 100 to
    /// 103, 113, 114 (no body), 115 (block depth changed).
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// One step; true when finished. Assertion "mpContext != 0" without activation.
    bool exec(cExpressionExecuter& executer) override;
};

} // namespace ksl

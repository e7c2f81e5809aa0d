// ksl::cFlowControlForStatement: "for (init; condition; step) statement"; all three parts
// run in the loop's condition scope, so an object declared in init lives until the loop ends.
#pragma once

#include "kov_sl/statements/cflowcontrolloop.h"

namespace ksl {

/// A for loop: the scopes of an activation are "ForCond" and "ForBody"; the states are 0
/// fresh, 1 start init, 2 waiting for init, 3 start condition, 4 deciding, 5 body running,
/// 6 waiting for the step, 7 condition scope next, 8 finished.
class cFlowControlForStatement : public cFlowControlLoop {
public:
    cFlowControlForStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cFlowControlForStatement() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads the text behind "for": "(" init ";" condition ";" step ")" and the body.
    /// Syntax errors 100 (no "("), 104 (init or condition not ended by ";"), 102 (step not
    /// ended by ")"), 101, 103, 111, 114 (no body), 115 (block depth changed).
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// One step; true when finished. Assertion "mpContext != 0" without activation.
    bool exec(cExpressionExecuter& executer) override;

private:
    /// Reads one header part and the token that ends it, which must have id expected (else
    /// the error raise names); a declared type rewrites the part into a declaration when
    /// declare is set and is dropped otherwise.
    void parsePart(cLexer& lexer, Part part, unsigned int expected, bool declare,
                   void (*raise)(unsigned int, const kstd::tConstArrayRef<char>&));
};

} // namespace ksl

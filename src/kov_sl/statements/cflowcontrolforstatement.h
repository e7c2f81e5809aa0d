// ksl::cFlowControlForStatement: "for (init; condition; step) statement"; all three parts
// run in the loop's condition scope, so an object declared in init lives until the loop ends.
#pragma once

#include "kov_sl/statements/cflowcontrolstatement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ksl {

/// A for loop. Owns the three compiled parts (each may be empty), the body (its only child)
/// and its activation contexts; the scope given to pushRuntimeData is borrowed. Invariant:
/// mpCurrent is the last context, or null when none is pushed.
class cFlowControlForStatement : public cFlowControlStatement {
public:
    /// One activation: the scopes "ForCond" (admits nothing) and "ForBody" (admits both
    /// marks), the activation's copies of the parts when they need them, and the state (0
    /// fresh, 1 start init, 2 waiting for init, 3 start condition, 4 deciding, 5 body
    /// running, 6 waiting for the step, 7 condition scope next, 8 finished).
    struct cContextData : cFlowScopes {
        explicit cContextData(cScope& parent);

        std::unique_ptr<tSequence> mpInit;
        std::unique_ptr<tSequence> mpCondition;
        std::unique_ptr<tSequence> mpStep;
        std::int32_t miState = 0;
    };

    cFlowControlForStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cFlowControlForStatement() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads the text behind "for": "(" init ";" condition ";" step ")" and the body.
    /// Syntax errors 100 (no "("), 104 (init or condition not ended by ";"), 102 (step not
    /// ended by ")"), 101, 103, 111, 114 (no body), 115 (block depth changed).
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// State 0 again, body restarted. Assertion "mpContext != 0" without activation.
    void execPrepareRestart() override;
    /// Finishes a started activation, destroying both scopes. Assertion "mpContext != 0"
    /// without activation.
    void execReturn(cExpressionExecuter& executer) override;
    /// One step; true when finished. Assertion "mpContext != 0" without activation.
    bool exec(cExpressionExecuter& executer) override;
    /// Creates the activation's scopes under scope and sets the body up in the body scope.
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;
    void popRuntimeData() override;

private:
    [[nodiscard]] cContextData& current(unsigned int line);
    /// Reads one header part and the token that ends it, which must have id expected (else
    /// the error raise names); a declared type rewrites the part into a declaration when
    /// declare is set and is dropped otherwise.
    void parsePart(cLexer& lexer, cFlowSequence& part, unsigned int expected, bool declare,
                   void (*raise)(unsigned int, const kstd::tConstArrayRef<char>&));

    cFlowSequence mInit;
    cFlowSequence mCondition;
    cFlowSequence mStep;
    std::vector<std::unique_ptr<cContextData>> mContexts;
    cContextData* mpCurrent = nullptr;
};

} // namespace ksl

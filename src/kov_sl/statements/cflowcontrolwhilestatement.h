// ksl::cFlowControlWhileStatement: "while (condition) statement"; the body runs in a scope
// that stops break and continue marks.
#pragma once

#include "kov_sl/statements/cflowcontrolstatement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ksl {

/// A while loop. Owns the compiled condition, the body (its only child) and its activation
/// contexts; the scope given to pushRuntimeData is borrowed. Invariant: mpCurrent is the last
/// context, or null when none is pushed.
class cFlowControlWhileStatement : public cFlowControlStatement {
public:
    /// One activation: the scopes "WhileCond" (admits nothing) and "WhileBody" (admits
    /// both marks), the activation's copy of the condition when it needs one, and the state
    /// (0 fresh, 1 evaluate, 2 deciding, 3 body running, 4 condition scope next, 5 finished).
    struct cContextData : cFlowScopes {
        explicit cContextData(cScope& parent);

        std::unique_ptr<tSequence> mpCondition;
        std::int32_t miState = 0;
    };

    cFlowControlWhileStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cFlowControlWhileStatement() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads the text behind "while": the condition and the body. Syntax errors 100 to
    /// 103, 113, 114 (no body), 115 (block depth changed).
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

    cFlowSequence mCondition;
    std::vector<std::unique_ptr<cContextData>> mContexts;
    cContextData* mpCurrent = nullptr;
};

} // namespace ksl

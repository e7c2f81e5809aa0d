// ksl::cFlowControlIfStatement: "if (condition) statement [else statement]"; an object
// declared in the condition lives in the statement's condition scope until it finishes.
#pragma once

#include "kov_sl/statements/cflowcontrolstatement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ksl {

/// An if statement. Owns the compiled condition, both branches and its activation contexts;
/// the scope given to pushRuntimeData is borrowed. Invariant: mpCurrent is the last context,
/// or null when none is pushed.
class cFlowControlIfStatement : public cFlowControlStatement {
public:
    /// One activation: the scopes "IfCond" and "IfBody" (admitting no marks), the
    /// activation's copy of the condition when it needs one, the running branch and the
    /// state (0 fresh, 1 evaluating, 2 deciding, 3 branch running, 4 condition scope next,
    /// 5 finished).
    struct cContextData : cFlowScopes {
        explicit cContextData(cScope& parent);

        std::unique_ptr<tSequence> mpCondition;
        cStatementBase* mpRunning = nullptr;
        std::int32_t miState = 0;
    };

    cFlowControlIfStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cFlowControlIfStatement() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    [[nodiscard]] kstd::cAsciiString stateString() const override;
    /// Reads the text behind "if": the condition, the then-statement and an else part when
    /// the next word (behind "//" comments) is "else". Syntax errors 100 to 103, 113, 114
    /// (no statement), 115 (block depth changed).
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// State 0 again, also for the branches. Assertion "mpContext != 0" without activation.
    void execPrepareRestart() override;
    /// Finishes a started activation, destroying both scopes. Assertion "mpContext != 0"
    /// without activation.
    void execReturn(cExpressionExecuter& executer) override;
    /// One step; true when finished. Assertion "mpContext != 0" without activation.
    bool exec(cExpressionExecuter& executer) override;
    /// The running branch while one runs, else null.
    [[nodiscard]] cStatementBase* currentStatement() override;
    /// Creates the activation's scopes under scope and sets the branches up in the body scope.
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;
    void popRuntimeData() override;

private:
    [[nodiscard]] cContextData& current(unsigned int line);

    cFlowSequence mCondition;
    kstd::tAutoPtr<cStatementBase> mpThen;
    kstd::tAutoPtr<cStatementBase> mpElse;
    std::vector<std::unique_ptr<cContextData>> mContexts;
    cContextData* mpCurrent = nullptr;
};

} // namespace ksl

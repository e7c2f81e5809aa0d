// ksl::cFlowControlSwitchCaseStatement: "switch (value) { case label: ... default: ... }";
// the first matching label selects where the clause statements start, and control falls
// through the following clauses until a break.
#pragma once

#include "kov_sl/statements/cflowcontrolstatement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ksl {

/// A switch statement. Owns the compiled value, the labels, the statements of all clauses
/// (one flat list in text order) and its activation contexts; the scope given to
/// pushRuntimeData is borrowed. Invariant: mpCurrent is the last context, or null when none
/// is pushed; every label's index is at most the number of statements.
class cFlowControlSwitchCaseStatement : public cFlowControlStatement {
public:
    /// One label: its compiled expression (empty for default) and the index of the first
    /// statement behind it (the number of statements when none follows).
    struct cCondition {
        cFlowSequence mExpression;
        std::uint32_t miIndex = 0;
    };

    /// One activation: the scopes "SwitchCond" (admits nothing) and "SwitchBody" (admits
    /// break), the activation's copy of the value when it needs one, the running statement
    /// and its index, and the state (as for if).
    struct cContextData : cFlowScopes {
        explicit cContextData(cScope& parent);

        std::unique_ptr<tSequence> mpValue;
        cStatementBase* mpRunning = nullptr;
        std::uint32_t miRunning = 0;
        std::int32_t miState = 0;
    };

    cFlowControlSwitchCaseStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cFlowControlSwitchCaseStatement() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    [[nodiscard]] kstd::cAsciiString stateString() const override;
    /// Reads the text behind "switch". Syntax errors 100 to 103, 113 (value), 130 (a
    /// declaration as value), 116 (no "{"), 131 (text ends in the body), 132 (a token where
    /// a label belongs, default without ":"), 133 (case after default), 134 (two defaults),
    /// 111 (empty label), and those of the clause statements.
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// State 0 again, also for the statements. Assertion "mpContext != 0" without activation.
    void execPrepareRestart() override;
    /// Finishes a started activation, destroying both scopes. Assertion "mpContext != 0"
    /// without activation.
    void execReturn(cExpressionExecuter& executer) override;
    /// One step; true when finished. The labels are tried at once in one step; a label that
    /// does not finish within 100 evaluation steps (a call, for example) or leaves no or more
    /// than one value is an internal error (kstd::cBugException). Assertion "mpContext != 0"
    /// without activation.
    bool exec(cExpressionExecuter& executer) override;
    /// The running statement while one runs, else null.
    [[nodiscard]] cStatementBase* currentStatement() override;
    /// Creates the activation's scopes under scope and sets the statements up in the body
    /// scope.
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;
    void popRuntimeData() override;

private:
    [[nodiscard]] cContextData& current(unsigned int line);
    /// Reads the statements of one clause up to the next label or the closing "}".
    void parseClauseStatements(cLexer& lexer, unsigned int& depth);
    /// The index of the first label matching value, or the number of labels.
    [[nodiscard]] unsigned int matchLabel(const kstd::tSharedObject<cAbstractObject>& value,
                                          cScope& scope);

    cFlowSequence mValue;
    std::vector<std::unique_ptr<cStatementBase>> mStatements;
    std::vector<std::unique_ptr<cCondition>> mLabels;
    /// The evaluation record of the labels, made on first use.
    std::unique_ptr<cExpressionCompiler::cExecData> mpLabelData;
    std::vector<std::unique_ptr<cContextData>> mContexts;
    cContextData* mpCurrent = nullptr;
};

} // namespace ksl

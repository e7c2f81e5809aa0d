// ksl::cFlowControlSwitchCaseStatement: "switch (value) { case label: ... default: ... }";
// the first matching label selects where the clause statements start, and control falls
// through the following clauses until a break.
#pragma once

#include "kov_sl/statements/cflowcontrolconditional.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ksl {

/// A switch statement: the branches are the statements of all clauses, one flat list in
/// text order. The scopes of an activation are "SwitchCond" (admitting nothing) and
/// "SwitchBody" (admitting break). Invariant: every label's index is at most the number of
/// statements.
class cFlowControlSwitchCaseStatement : public cFlowControlConditional {
public:
    /// One label: its compiled expression (empty for default) and the index of the first
    /// statement behind it (the number of statements when none follows).
    struct cCondition {
        cFlowSequence mExpression;
        std::uint32_t miIndex = 0;
    };

    cFlowControlSwitchCaseStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cFlowControlSwitchCaseStatement() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads the text behind "switch". Syntax errors 100 to 103, 113 (value), 130 (a
    /// declaration as value), 116 (no "{"), 131 (text ends in the body), 132 (a token where
    /// a label belongs, default without ":"), 133 (case after default), 134 (two defaults),
    /// 111 (empty label), and those of the clause statements.
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// One step; true when finished. The labels are tried at once in one step; a label that
    /// does not finish within 100 evaluation steps (a call, for example) is an internal
    /// error (kstd::cBugException), as is one that leaves no or more than one value.
    /// Assertion "mpContext != 0" without activation.
    bool exec(cExpressionExecuter& executer) override;

private:
    /// Reads the statements of one clause up to the next label or the closing "}".
    void parseClauseStatements(cLexer& lexer, unsigned int& depth);
    /// The index of the first label matching value, or the number of labels.
    [[nodiscard]] unsigned int matchLabel(const kstd::tSharedObject<cAbstractObject>& value,
                                          cScope& scope);

    std::vector<std::unique_ptr<cCondition>> mLabels;
    /// The evaluation record of the labels, made on first use.
    std::unique_ptr<cExpressionCompiler::cExecData> mpLabelData;
};

} // namespace ksl

// ksl::cFlowControlBreakStatement and ksl::cFlowControlContinueStatement: "break;" and
// "continue;" set their mark on the scope they run in; the mark rises to the nearest scope
// that admits it, where a loop or a switch acts on it. Both share one base, as they differ
// only in the mark.
#pragma once

#include "kov_sl/statements/cstatementbase.h"

#include <vector>

namespace ksl {

/// The common part of break and continue. Borrows the scopes of its activations; the base
/// list context is never pushed. Invariant: mpCurrent points at the last entry of the
/// context stack, or is null when it is empty.
class cFlowControlJumpStatement : public cStatementBase {
public:
    /// One activation: the innermost scope the statement runs in.
    struct cContextData {
        cScope* mpScope = nullptr;
    };

    /// Reads the ";" behind the keyword; syntax error 104 when it is missing.
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// Assertion "mpContext != 0" without activation; nothing else.
    void execPrepareRestart() override;
    /// Assertion "mpContext != 0" without activation; nothing else.
    void execReturn(cExpressionExecuter& executer) override;
    /// Sets the mark and is finished. Runtime error 1500 (break) or 1501 (continue) when no
    /// scope up the chain admits it. Assertion "mpContext != 0" without activation.
    bool exec(cExpressionExecuter& executer) override;
    /// Pushes a context holding scope.
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;
    /// Pops the context; no pop notification.
    void popRuntimeData() override;

protected:
    cFlowControlJumpStatement(cTypeManager& typeMgr, unsigned int depth, bool isBreak);

private:
    [[nodiscard]] cContextData& current(unsigned int line);

    bool mbBreak;
    std::vector<cContextData> mContexts;
    cContextData* mpCurrent = nullptr;
};

/// "break;": ends the nearest enclosing loop or switch.
class cFlowControlBreakStatement : public cFlowControlJumpStatement {
public:
    cFlowControlBreakStatement(cTypeManager& typeMgr, unsigned int depth);
    [[nodiscard]] kstd::cAsciiString typeName() const override;
};

/// "continue;": ends the current run of the nearest enclosing loop's body.
class cFlowControlContinueStatement : public cFlowControlJumpStatement {
public:
    cFlowControlContinueStatement(cTypeManager& typeMgr, unsigned int depth);
    [[nodiscard]] kstd::cAsciiString typeName() const override;
};

} // namespace ksl

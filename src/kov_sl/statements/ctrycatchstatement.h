// ksl::cTryCatchStatement: "try { } catch (type [name]) { } ... [catch (...) { }]": script
// values thrown in the try block are caught by the first clause naming their type.
#pragma once

#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/statements/cstatementbase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ksl {

class cScope;

/// A try statement. Owns the try block (its only child), the clause blocks and its
/// activation contexts with their "Catch" scopes; the scope given to pushRuntimeData is
/// borrowed. Invariant: mpCurrent is the last context, or null when none is pushed.
class cTryCatchStatement : public cStatementBase {
public:
    /// One catch clause: its block, the caught type (empty for "...") and the variable
    /// name (a view into the script text, empty for none).
    struct cCatchVariant {
        std::unique_ptr<cStatementBase> mpBlock;
        cTypeSpecification mType;
        kstd::tConstArrayRef<char> mName;
    };

    /// One activation: a "Catch" scope per clause, the state (0 try block, 1 a clause runs,
    /// 2 finished), the catching clause and the caught value.
    struct cContextData {
        std::vector<std::unique_ptr<cScope>> mCatchScopes;
        std::int32_t miState = 0;
        std::uint32_t miClause = 0;
        kstd::tSharedObject<cAbstractObject> mpCaught;
    };

    cTryCatchStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cTryCatchStatement() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads the text behind "try": the block and the clauses. Syntax errors 116 (no "{"),
    /// 100 (no "(" behind catch), 122 (no type), 111 (no ")"), 121 (no clause), 123 (a
    /// clause behind "..."), and those of the blocks.
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// State 0, all blocks restarted. Assertion "mpContext != 0" without activation.
    void execPrepareRestart() override;
    /// State 2, all blocks finished. Assertion "mpContext != 0" without activation.
    void execReturn(cExpressionExecuter& executer) override;
    /// One step of the try block or of the catching clause; true when finished. Assertion
    /// "mpContext != 0" without activation.
    bool exec(cExpressionExecuter& executer) override;
    /// The catching clause's block while it runs, else the try block.
    [[nodiscard]] cStatementBase* currentStatement() override;
    /// While the try block runs: the first clause matching the value's type name (or
    /// "...") catches it; its variable receives a copy by assignment. Errors of creating
    /// the variable and of the assignment. Assertion "mpContext != 0" without activation.
    bool catchImpl(cExpressionExecuter& executer,
                   kstd::tSharedObject<cAbstractObject>& exception) override;
    /// While a clause runs: throws the caught value again to the enclosing statements.
    /// Assertion "mpContext != 0" without activation.
    bool rethrowImpl(cExpressionExecuter& executer) override;
    /// Creates the "Catch" scopes under scope and sets the try block up in scope and each
    /// clause block in its "Catch" scope.
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;
    void popRuntimeData() override;

protected:
    /// Whether that holds for the try block and every clause block.
    [[nodiscard]] bool pushLeavesRestarted() const override;

private:
    [[nodiscard]] cContextData& current(unsigned int line);
    /// Whether clause takes value.
    [[nodiscard]] static bool matches(const cCatchVariant& clause,
                                      const kstd::tSharedObject<cAbstractObject>& value);

    std::vector<cCatchVariant> mClauses;
    std::vector<std::unique_ptr<cContextData>> mContexts;
    cContextData* mpCurrent = nullptr;
};

} // namespace ksl

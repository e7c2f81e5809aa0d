// ksl::cScopedStatement: the "{ }" block, a statement list that runs in a scope of its own,
// so that the objects declared in it live until the block is left.
#pragma once

#include "kov_sl/core/cscope.h"
#include "kov_sl/statements/cstatementbase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ksl {

/// A block. Owns one scope per activation (its context), whose parent is the scope given to
/// pushRuntimeData (borrowed). Invariant: mpCurrent is the last context, or null.
class cScopedStatement : public cStatementBase {
public:
    /// The block's scope in one activation, with the block's state: 0 not started, 1
    /// running the statements, 2 statements done, 3 finished (scope destructed).
    class cContextData : public cScope {
    public:
        explicit cContextData(cScope& parent);
        ~cContextData() override;

        std::int32_t miState = 0;
    };

    cScopedStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cScopedStatement() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Resets the break and continue marks, then runs the statements, then destructs the
    /// scope's objects; true after that. A block of n statements takes at least n + 3
    /// steps. Assertion "mpContext != 0" without activation.
    bool exec(cExpressionExecuter& executer) override;
    /// Starts the block again. Assertion "mpContext != 0" without activation.
    void execPrepareRestart() override;
    /// Destructs the scope (unless not started or finished) and finishes the block.
    /// Assertion "mpContext != 0" without activation.
    void execReturn(cExpressionExecuter& executer) override;
    /// Creates the block's scope under scope and sets up the statements in it.
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;
    /// Removes the block's scope, then the statements' activations.
    void popRuntimeData() override;

private:
    [[nodiscard]] cContextData& current(unsigned int line) {
        requireContext(mpCurrent, "mpContext != 0", line);
        return *mpCurrent;
    }

    std::vector<std::unique_ptr<cContextData>> mContexts;
    /// Scopes of ended activations, emptied, for the next activations.
    std::vector<std::unique_ptr<cContextData>> mSpareContexts;
    cContextData* mpCurrent = nullptr;
};

} // namespace ksl

// ksl::cFunctionArgumentStatement: the top statement of a script function's body; each
// activation (call) gets a scope of its own for the arguments, the parent of the body's scopes.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/statements/cstatementbase.h"

#include <vector>

namespace ksl {

class cScope;

/// Owns the body (its only child) and one argument scope per active call; the scope the
/// argument scopes hang under is borrowed.
class cFunctionArgumentStatement : public cStatementBase {
public:
    cFunctionArgumentStatement(cTypeManager& typeMgr, unsigned int position,
                               kstd::tAutoPtr<cStatementBase> body);
    cFunctionArgumentStatement(const cFunctionArgumentStatement&) = delete;
    cFunctionArgumentStatement& operator=(const cFunctionArgumentStatement&) = delete;
    ~cFunctionArgumentStatement() override;

    /// "function argument statement".
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Pushes an empty "FunctionArgs" scope under scope (a spare one when there is one) and
    /// sets the body up in it.
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;
    /// Ends the body's activation, then drops the call's argument scope (kept as a spare,
    /// emptied, when nothing else holds it).
    void popRuntimeData() override;
    /// The argument scope of the running call; assertion "mpContext != 0" without one.
    [[nodiscard]] cScope& scope() const;

private:
    kstd::tSharedObject<cScope> mpArgContext;
    std::vector<kstd::tSharedObject<cScope>> mArgContexts;
    /// Argument scopes of ended calls that nothing else held, emptied for the next calls.
    std::vector<kstd::tSharedObject<cScope>> mSpareContexts;
};

} // namespace ksl

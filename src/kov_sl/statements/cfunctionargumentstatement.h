// ksl::cFunctionArgumentStatement: the top statement of a script function's body; each
// activation (call) gets a scope of its own for the arguments, the parent of the body's scopes.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/statements/cstatementbase.h"

#include <cstdint>
#include <vector>

namespace ksl {

class cAbstractObject;
class cScope;

/// Makes target equal to a new copy of source (name, flags, type instance, value) when both
/// are of the same elementary object class (int, uint, double, bool, string) with the same
/// type manager and reference flag, and target is not built-in unless source is; false
/// (target unchanged) otherwise. Lets a caller that holds target alone reuse it for a copy.
bool restoreElementaryCopy(cAbstractObject& target, const cAbstractObject& source);
/// Whether object is of one of the classes restoreElementaryCopy handles.
bool isElementaryObject(const cAbstractObject& object) noexcept;

/// Owns the body (its only child) and one argument scope per active call; the scope the
/// argument scopes hang under is borrowed. An ended call's scope is kept for the next call
/// with its elementary by-value parameters that nothing else holds, which the next call
/// binds again (reuseValue) instead of making new ones.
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
    /// emptied, when nothing else holds it; its unshared elementary objects are kept for
    /// reuseValue, every other object is released).
    void popRuntimeData() override;
    /// The argument scope of the running call; assertion "mpContext != 0" without one.
    [[nodiscard]] cScope& scope() const;
    /// The next kept parameter object of the running call made equal to a copy of
    /// parameter (name, flags, type and value), or null when none is kept or the next one
    /// is of another kind (it is released then). Parameters are taken in binding order.
    [[nodiscard]] kstd::tSharedObject<cAbstractObject> reuseValue(const cAbstractObject& parameter);

private:
    /// An argument scope and the parameter objects its next call may reuse, in binding
    /// order from miNextReusable on.
    struct cCall {
        kstd::tSharedObject<cScope> mpScope;
        std::vector<kstd::tSharedObject<cAbstractObject>> mReusable;
        std::uint32_t miNextReusable = 0;
    };

    /// The calls by depth: [0, miActive) are running (the last is the current one); the
    /// entries behind them keep the argument scope (emptied; null when something else still
    /// held it) and the reusable objects of the call that ended there last.
    std::vector<cCall> mCalls;
    std::uint32_t miActive = 0;
};

} // namespace ksl

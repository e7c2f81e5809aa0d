// ksl::cCustomFunction: the base of functions whose body is a statement that the executer
// runs as a level of its own (script functions, struct constructor functions).
#pragma once

#include "kov_sl/functions/cabstractfunction.h"

namespace ksl {

class cExpressionExecuter;
class cStatementBase;

/// A function with a statement body; returns itself from isCustomFunction().
class cCustomFunction : public cAbstractFunction {
public:
    /// No arguments until the limits are set; empty description.
    cCustomFunction(cScope& declScope, cTypeManager& typeMgr, const kstd::cAsciiString& name);
    cCustomFunction(const cCustomFunction& other) = default;
    cCustomFunction& operator=(const cCustomFunction& other) = default;
    ~cCustomFunction() override;

    [[nodiscard]] const cCustomFunction* isCustomFunction() const override { return this; }
    [[nodiscard]] cCustomFunction* isCustomFunction() override { return this; }

    /// Builds the complex parameters in the calling scope; does nothing here.
    virtual void constructComplexParameters(cExpressionExecuter& executer, cScope& scope);
    /// The statement tree the executer runs as the new level.
    [[nodiscard]] virtual cStatementBase&
    statement(kstd::tSharedObject<cAbstractObject>& thisObject) = 0;
    [[nodiscard]] virtual bool returnsVoid() const = 0;
    /// A new object equal to value (createCopy), for a return statement of the body to
    /// hand to the caller.
    [[nodiscard]] virtual kstd::tSharedObject<cAbstractObject>
    copyReturned(const cAbstractObject& value);
};

} // namespace ksl

// ksl::cBuiltInSlotCallFunction: a built-in function whose body is the slot connected to
// its invocation signal (made by cScope::addFunction with a name and limits).
#pragma once

#include "kov_core/rmi/tlocalsignal.h"
#include "kov_sl/functions/cabstractfunction.h"

namespace ksl {

/// A function that emits its signal with (this object, n, stack). The connected slot reads
/// its arguments with at() and must not pop them; exec() pops them after the slot returns.
/// With no slot connected the signal raises the framework's unconnected-signal error; with
/// several, each runs in connection order and the last one's result is returned.
class cBuiltInSlotCallFunction : public cAbstractFunction {
public:
    using tSignal = krmi::localSignal3<kstd::tAutoPtr<cAbstractObject>,
                                       const kstd::tSharedObject<cAbstractObject>&, unsigned int,
                                       cExpressionCompiler::cCalcStack&>;

    cBuiltInSlotCallFunction(cScope& declScope, cTypeManager& typeMgr,
                             const kstd::cAsciiString& name, const kstd::cAsciiString& paramDesc,
                             unsigned int minParameters, unsigned int maxParameters);
    cBuiltInSlotCallFunction(const cBuiltInSlotCallFunction&) = delete;
    cBuiltInSlotCallFunction& operator=(const cBuiltInSlotCallFunction&) = delete;
    ~cBuiltInSlotCallFunction() override;

    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

    /// The invocation signal to which a binding connects its slot.
    [[nodiscard]] tSignal& signal() noexcept { return mSignal; }

private:
    tSignal mSignal;
};

} // namespace ksl

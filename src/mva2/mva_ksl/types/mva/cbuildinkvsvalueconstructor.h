// cBuildInKVSValueConstructor: the constructor functions of the model types whose string
// argument is a node path only with a certain number of arguments (IntModel, DoubleModel,
// StringModel); otherwise the string is a value for a new node.
#pragma once

#include "mva2/mva_ksl/types/mva/cbuildinkvsconstructor.h"

/// The common steps of cBuildInKVSConstructor, except that a string first argument is a
/// path only when pathFormApplies(n); otherwise the name form and the new-node form run.
class cBuildInKVSValueConstructor : public cBuildInKVSConstructor {
public:
    kstd::tAutoPtr<ksl::cAbstractObject>
    exec(ksl::cScope& scope, const kstd::tSharedObject<ksl::cAbstractObject>& thisObject,
         unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) override;

protected:
    using cBuildInKVSConstructor::cBuildInKVSConstructor;

    /// Whether a string first argument names a node when the call has n arguments.
    [[nodiscard]] virtual bool pathFormApplies(unsigned int n) const = 0;
};

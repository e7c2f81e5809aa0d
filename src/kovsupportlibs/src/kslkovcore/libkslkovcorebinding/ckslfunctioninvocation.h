// cKSLFunctionInvocation: the connection of one component signal to one script function;
// an emission runs the function to its end inside the emission.
#pragma once

#include "kov_core/rmi/cabstractslotcall.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tvector.h"

class cKSLKovCoreBinding;
namespace krmi {
class cConnectable;
class cPublicSignal;
} // namespace krmi
namespace kucs {
class cString;
}
namespace ksl {
class cAbstractObject;
}

/// A slot call registered on the binding's signal target. Owns one copy of each parameter
/// object of the script function (reused by every emission); borrows the binding and the
/// public signal.
class cKSLFunctionInvocation : public krmi::cAbstractSlotCall {
public:
    /// Checks the script function functionName of the bound interpreter against signal and
    /// throws, before anything is kept, when they do not fit.
    cKSLFunctionInvocation(krmi::cConnectable& owner, cKSLKovCoreBinding* binding,
                           const kucs::cString& functionName, krmi::cPublicSignal* signal);
    ~cKSLFunctionInvocation() override;

    /// Reads the arguments from in, runs the function (inject, then poll until it has
    /// ended), writes the reference arguments and the result to out. An error of the
    /// function drops the call and passes.
    void call(ksa::cAbstractDeserializer& in, ksa::cAbstractSerializer& out) const override;
    /// The same across frame: arguments from it, reference arguments and result into it.
    void call(ksa::cReferenceFrame& frame) const override;

private:
    cKSLKovCoreBinding* mpBinding;
    krmi::cPublicSignal* mpSignal;
    kstd::cAsciiString mFunctionName;
    /// Mutable: an emission (a const call) reads new values into them.
    mutable kstd::tVector<kstd::tSharedObject<ksl::cAbstractObject>> mArguments;
    bool mbReturnsVoid = true;
};
